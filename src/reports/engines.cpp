/*
 * Offers a PDF engine to the print dialog and carries out its jobs. The constructor describes the
 * engine, and `Find` looks that description up where an ability decides what happens. `Export`
 * settles the pages and the watermark first, so that a job that fails on either leaves no file,
 * then writes the PDF, and then opens and mails it. A failure to open is held back until mailing
 * is done, and both are told in one refusal.
 */
#include "reports/engines.h"

#include <QtGlobal>

#include "core/explain.h"
#include "core/long_operation.h"
#include "platform/error.h"
#include "platform/path.h"
#include "platform/strings.h"
#include "reports/desktop_programs.h"
#include "reports/mail.h"
#include "reports/pdf_file.h"
#include "reports/report_document.h"

namespace zol::reports {
namespace {

constexpr std::string_view kPdfEngine = "PDF";

}  // namespace

EngineDispatcher::EngineDispatcher(const core::Texts& texts) : texts_(texts) {
  engines_.push_back({
      .code = std::string(kPdfEngine),
      .caption = texts.ReadString(Text::ReportPdfEngine),
      .prints = false,
      .previews = true,
      .opens = true,
      .mails = true,
      .watermarks = true,
      .page_range = PageRange::Enhanced,
      .email = {.copy = true,
                .blind_copy = true,
                .body = true,
                .transport = true,
                .smtp = true,
                .desktop = true,
                .login = true,
                .timeout = true,
                .login_method = true},
      .watermark = {.html = true, .picture = true},
      .version = std::string(kVersion),
      .host_version = std::string("Qt ") + qVersion(),
  });
}

// The pointer leads into `engines_`, which nothing here changes after the constructor.
const Engine* EngineDispatcher::Find(std::string_view code) const {
  const auto found = std::ranges::find(engines_, code, &Engine::code);
  return found == engines_.end() ? nullptr : &*found;
}

std::vector<ExportTarget> EngineDispatcher::Outputs(std::string_view code) const {
  if (code != kPdfEngine) return {};
  return {{texts_.ReadString(Text::ReportPdfTarget), "PDF", "pdf"}};
}

void EngineDispatcher::Export(PrintJob& job, const ReportDocument& document,
                              const std::function<void()>& while_waiting) const {
  const Engine* engine = Find(job.engine);
  std::vector<int> pages;
  if (engine != nullptr && engine->page_range == PageRange::Enhanced &&
      !platform::Trim(job.page_list).empty()) {
    // A list stands alone: pages that it names beyond the end are no reason to print others.
    pages = ParsePageList(job.page_list, document.page_count(), texts_);
  } else {
    // Zero means no limit on that side. Of 5 pages, start 0 and end 3 give the indexes 0 to 2,
    // start 4 and end 9 give 3 and 4, and start 4 with end 2 gives none.
    const int first = job.start_page == 0 ? 1 : job.start_page;
    const int last = job.end_page == 0 ? document.page_count() : job.end_page;
    for (int page = std::max(1, first); page <= std::min(last, document.page_count()); ++page) {
      pages.push_back(page - 1);
    }
  }
  if (pages.empty()) throw core::Refusal(texts_.ReadString(Text::PageRangeEmpty));
  // The picture is read here, before `WritePdf`, so that one that cannot be read stops the job
  // with nothing written.
  const std::optional<WatermarkPainter> watermark = WatermarkOf(job);
  const Path target(job.file);
  WritePdf(target, job, document, pages, watermark ? &*watermark : nullptr);
  job.exported = true;
  // The file is written and stays, whatever becomes of opening and mailing it; what fails of
  // those is told, and so is what went.
  std::optional<std::string> not_opened;
  // Only an `Error` is held back; another exception leaves at once, before the mail is tried.
  if (job.auto_open) {
    try {
      OpenOnDesktop(target, while_waiting);
    } catch (const Error& error) {
      not_opened = texts_.ReadString(Text::ReportNotOpened, {{"%File%", job.file}}) + "\r\n" +
                   core::Explain(error, texts_);
    }
  }
  const auto after_opening = [&](const std::string& text) {
    return not_opened ? *not_opened + "\r\n" + text : text;
  };
  if (job.to_email) {
    const bool by_desktop = job.email.transport == MailTransport::Desktop;
    const std::string failure =
        texts_.ReadString(by_desktop ? Text::MailNotHandedOver : Text::MailFailed) + "\r\n";
    // Both kinds of failure become a `Refusal`, whose text can carry the failure to open in front
    // of the mail's.
    try {
      SendMail(job.email, target, texts_, while_waiting);
    } catch (const core::Refusal& refusal) {
      throw core::Refusal(after_opening(failure + refusal.what()));
    } catch (const Error& error) {
      throw core::Refusal(after_opening(failure + core::Explain(error, texts_)));
    }
    // The mail went but opening failed, so the refusal also names the recipients; without that it
    // would read as if nothing had been sent.
    if (not_opened) {
      throw core::Refusal(after_opening(
          texts_.ReadString(by_desktop ? Text::ReportHandedToMailProgram : Text::ReportMailed,
                            {{"%File%", job.file}, {"%Recipients%", RecipientList(job.email)}})));
    }
  }
  if (not_opened) throw core::Refusal(*not_opened);
}

std::optional<WatermarkPainter> EngineDispatcher::WatermarkOf(const PrintJob& job) const {
  const Engine* engine = Find(job.engine);
  if (engine == nullptr || !engine->watermarks || job.watermark.empty()) return std::nullopt;
  return WatermarkPainter(job.watermark);
}

// With 10 pages "1-3,5,8-" gives 0, 1, 2, 4, 7, 8, 9. The order of the list and its repeats stay:
// "3,1,3" gives 2, 0, 2.
std::vector<int> ParsePageList(std::string_view list, int count, const core::Texts& texts) {
  std::vector<int> pages;
  const auto refuse = [&] {
    throw core::Refusal(texts.ReadString(Text::PageListInvalid, {{"%Pages%", list}}));
  };
  for (const std::string_view part : platform::Split(list, ',')) {
    const std::string_view item = platform::Trim(part);
    if (item.empty()) continue;
    const size_t dash = item.find('-');
    // Without a dash `substr` takes the whole item. `refuse` throws, so the code after it can rely
    // on `first` holding a number.
    const auto first = platform::ParseNumber<int>(platform::Trim(item.substr(0, dash)));
    if (!first || *first < 1) refuse();
    int last = *first;
    if (dash != std::string_view::npos) {
      // "N-" runs to the end, however short the report is; "N-M" must not run backwards.
      const std::string_view end = platform::Trim(item.substr(dash + 1));
      // For "8-" in a report of 5 pages this is 8, as 5 would fail the test for running backwards.
      // The loop below then stops at 5 and adds nothing.
      const auto number = end.empty() ? std::optional<int>(std::max(count, *first))
                                      : platform::ParseNumber<int>(end);
      if (!number || *number < *first) refuse();
      last = *number;
    }
    for (int page = *first; page <= std::min(last, count); ++page) pages.push_back(page - 1);
  }
  return pages;
}

}  // namespace zol::reports
