#include "reports/engines.h"

#include <QDesktopServices>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>
#include <QtGlobal>
#include <exception>

#include "core/explain.h"
#include "core/long_operation.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/path.h"
#include "platform/strings.h"
#include "reports/mail.h"
#include "reports/report_document.h"

namespace zol::reports {
namespace {

constexpr std::string_view kPdfEngine = "PDF";
constexpr int kPdfResolution = 300;

/// What the PDF writer writes, gathered into large pieces for an `AtomicFile`. An error must not
/// pass through the writer's code, so it waits for `Flush`.
class AtomicFileDevice : public QIODevice {
 public:
  explicit AtomicFileDevice(const Path& target) : file_(target) { open(QIODevice::WriteOnly); }

  bool isSequential() const override { return true; }

  /// Writes what is gathered, and throws what went wrong since the start.
  void Flush() {
    Send();
    if (failure_) std::rethrow_exception(failure_);
  }

  void Commit() { file_.Commit(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }

  qint64 writeData(const char* bytes, qint64 size) override {
    if (failure_) return -1;
    pending_.append(bytes, size);
    if (pending_.size() >= kPiece) Send();
    return failure_ ? -1 : size;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;

  void Send() {
    if (failure_) return;
    try {
      file_.Write(pending_);
    } catch (...) {
      failure_ = std::current_exception();
    }
    pending_.clear();
  }

  platform::AtomicFile file_;
  std::string pending_;
  std::exception_ptr failure_;
};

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
    const int first = job.start_page == 0 ? 1 : job.start_page;
    const int last = job.end_page == 0 ? document.page_count() : job.end_page;
    for (int page = std::max(1, first); page <= std::min(last, document.page_count()); ++page) {
      pages.push_back(page - 1);
    }
  }
  if (pages.empty()) throw core::Refusal(texts_.ReadString(Text::PageRangeEmpty));
  const Path target(job.file);
  WritePdf(target, job, document, pages, &job.watermark);
  job.exported = true;
  if (job.auto_open) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(target)));
  if (!job.to_email) return;
  const bool by_desktop = job.email.transport == MailTransport::Desktop;
  const std::string failure =
      texts_.ReadString(by_desktop ? Text::MailNotHandedOver : Text::MailFailed) + "\r\n";
  try {
    SendMail(job.email, target, texts_, while_waiting);
  } catch (const core::Refusal& refusal) {
    throw core::Refusal(failure + refusal.what());
  } catch (const Error& error) {
    throw core::Refusal(failure + core::Explain(error, texts_));
  }
}

std::vector<int> ParsePageList(std::string_view list, int count, const core::Texts& texts) {
  std::vector<int> pages;
  const auto refuse = [&] {
    throw core::Refusal(texts.ReadString(Text::PageListInvalid, {{"%Pages%", list}}));
  };
  for (const std::string_view part : platform::Split(list, ',')) {
    const std::string_view item = platform::Trim(part);
    if (item.empty()) continue;
    const size_t dash = item.find('-');
    const auto first = platform::ParseNumber<int>(platform::Trim(item.substr(0, dash)));
    if (!first || *first < 1) refuse();
    int last = *first;
    if (dash != std::string_view::npos) {
      // "N-" runs to the end, however short the report is; "N-M" must not run backwards.
      const std::string_view end = platform::Trim(item.substr(dash + 1));
      const auto number = end.empty() ? std::optional<int>(std::max(count, *first))
                                      : platform::ParseNumber<int>(end);
      if (!number || *number < *first) refuse();
      last = *number;
    }
    for (int page = *first; page <= std::min(last, count); ++page) pages.push_back(page - 1);
  }
  return pages;
}

void WritePdf(const Path& target, const PrintJob& job, const ReportDocument& document,
              const std::vector<int>& pages, const Watermark* watermark) {
  // The file appears under its name only when it is whole, and a killed export leaves nothing
  // that lasts.
  AtomicFileDevice file(target);
  QPdfWriter writer(&file);
  writer.setResolution(kPdfResolution);
  writer.setTitle(QString::fromStdString(job.caption));
  writer.setCreator("Quorvel");
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageOrientation(document.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  writer.setPageMargins(QMarginsF());
  QPainter painter;
  if (!painter.begin(&writer)) throw Error(target, Reason::CannotCreate);
  const QRectF page(QPointF(), writer.pageLayout().fullRectPixels(kPdfResolution).size());
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    document.DrawPage(painter, pages[i], page, kPdfResolution, watermark);
  }
  const bool ended = painter.end();
  file.Flush();  // Its own failure first: it says why.
  if (!ended) throw Error(target, Reason::CannotWrite);
  file.Commit();
}

}  // namespace zol::reports
