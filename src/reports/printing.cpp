#include "reports/printing.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>

#include "core/explain.h"
#include "core/source_text.h"
#include "core/working_files.h"
#include "platform/error.h"
#include "platform/identity.h"
#include "platform/strings.h"
#include "reports/layout.h"
#include "reports/localization.h"
#include "reports/report_document.h"

namespace zol::reports {
namespace {

/// The widths of the page that the layout header records, in ten-thousandths of an inch.
constexpr double kPortraitWidth = 82300;
constexpr double kLandscapeWidth = 116875;

int HeaderSetting(const LayoutObject* header, const char* name, int fallback) {
  if (header == nullptr) return fallback;
  const auto value = core::GetProperty(header->expression, name);
  const auto number = value ? platform::ParseNumber<int>(*value) : std::nullopt;
  return number.value_or(fallback);
}

/// The working layout: ours with the language's translation, or the translation alone.
Layout JobLayout(const PrintJob& job, const PrintContext& context) {
  core::OutputLog& log = context.services.log;
  const std::string file = job.report + ".frx";
  Layout layer;
  try {
    layer = ReadLayout(context.language_folder / file);
    log.Note("Report layer is opened.");
  } catch (const Error& error) {
    log.Warn("Report layer is not opened!!! " + core::Explain(error, context.services.texts));
    throw;
  }
  if (!job.merge_layout) return layer;
  try {
    Layout basic = ReadLayout(context.program_folder / file);
    log.Note("Report basic is opened.");
    Layout merged = MergeLayout(std::move(basic), layer);
    log.Note("Report basic and layer are merged.");
    return merged;
  } catch (const Error& error) {
    log.Warn("Report basic is not opened!!! " + core::Explain(error, context.services.texts));
    throw;
  }
}

void PrintToPrinter(PrintJob& job, const ReportDocument& document, const Printer& printer,
                    const PrintContext& context) {
  QPrinter device(QPrinter::HighResolution);
  Path file;
  if (printer.pdf) {
    file = OutputFile(job.file, context.documents_folder, job.report, "pdf");
    job.file = file.string();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QString::fromStdString(file));
  } else {
    device.setPrinterName(QString::fromStdString(printer.name));
  }
  device.setFullPage(true);
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageOrientation(document.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  device.setCopyCount(std::max(1, job.copies));
  device.setCollateCopies(job.collate == 1);
  device.setDocName(QString::fromStdString(job.caption));

  const int first = std::max(1, job.start_page);
  const int last = std::min(job.end_page, document.page_count());
  if (first > last) throw core::Refusal(context.services.texts.ReadString(Text::PageRangeEmpty));
  QPainter painter;
  if (!painter.begin(&device))
    throw Error(printer.pdf ? file : Path(printer.name), Reason::PrintNotBegun);
  const QRectF page(QPointF(), device.paperRect(QPrinter::DevicePixel).size());
  for (int number = first; number <= last; ++number) {
    if (number > first) device.newPage();
    document.DrawPage(painter, number - 1, page, device.resolution());
  }
  if (!painter.end())
    throw Error(printer.pdf ? file : Path(printer.name), Reason::PrintNotFinished);
  job.printed = true;
}

}  // namespace

std::vector<Printer> InstalledPrinters() {
  std::vector<Printer> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    printers.push_back({info.printerName().toStdString(), info.location().toStdString()});
  }
  printers.push_back({"PDF", "", true});
  return printers;
}

Path OutputFile(const std::string& file, const Path& folder, const std::string& report,
                std::string_view extension) {
  Path path(std::string(platform::Trim(file)));
  if (path.empty()) path = report + "_" + platform::UniqueName().substr(0, 8);
  if (!path.has_extension()) path.replace_extension(extension);
  if (path.is_absolute()) return path;
  std::error_code ignored;  // A folder that cannot be made fails the writing, which says so.
  std::filesystem::create_directories(folder, ignored);
  return folder / path;
}

void Print(PrintJob& job, const ReportData& data, PrintContext& context) {
  core::OutputLog& log = context.services.log;
  try {
    // Listed and locked while it lives, so a run that dies leaves nothing behind for long.
    const core::WorkingFolder folder(context.services.working_files);
    job.layout_file = folder.path() / (platform::UniqueName() + ".frx");
    {
      Layout layout = JobLayout(job, context);
      WriteLayout(job.layout_file, layout);
      log.Note("Report layout is copied as table.");
      const LayoutObject* header = FindHeader(layout);
      if (job.orientation == kFromLayout) job.orientation = HeaderSetting(header, "ORIENTATION", 0);
      if (job.copies == kFromLayout) job.copies = HeaderSetting(header, "COPIES", 1);
      if (job.collate == kFromLayout) job.collate = HeaderSetting(header, "COLLATE", 0);
    }
    if (job.output == Output::DialogThenRun || job.output == Output::DialogOnly) {
      context.dialog(job);
    } else {
      RunJob(job, data, context);
    }
  } catch (const Error& error) {
    const std::string reason = core::Explain(error, context.services.texts);
    log.Warn("Report is not printed!!! " + reason);
    context.services.feedback.ShowMessage(
        core::MessageKind::Failure,
        context.services.texts.ReadString(Text::ReportFailed) + "\r\n" + reason);
  } catch (const core::Refusal& refusal) {
    context.services.feedback.ShowMessage(core::MessageKind::Failure, refusal.what());
  }
  job.layout_file.clear();
}

void RunJob(PrintJob& job, const ReportData& data, PrintContext& context) {
  // Each run says only what became of itself.
  job.printed = false;
  job.exported = false;
  const std::vector<Printer> printers = InstalledPrinters();

  Layout layout = ReadLayout(job.layout_file);
  context.services.log.Note("Report merged is open.");
  if (LayoutObject* header = FindHeader(layout)) {
    // The settings of the job win over any printer data that the layout carries.
    core::SetProperty(header->expression, "ORIENTATION", std::to_string(job.orientation));
    header->width = job.orientation == 0 ? kPortraitWidth : kLandscapeWidth;
    core::SetProperty(header->expression, "COPIES", std::to_string(job.copies));
    core::SetProperty(header->expression, "COLLATE",
                      std::to_string(job.copies > 1 ? job.collate : 0));
    header->tag.clear();
    header->tag2.clear();
  }
  WriteLayout(job.layout_file, layout);
  const ReportDocument document(layout, data, job.orientation == 1, job.report);

  const bool built_in = job.engine == kBuiltIn;
  if (job.output == Output::Preview) return context.preview(job, document);
  if (built_in && job.output == Output::Printer) {
    const auto printer = std::ranges::find(printers, job.printer_name, &Printer::name);
    if (printer == printers.end()) {
      throw Error(Path(job.printer_name), Reason::PrinterNotInstalled);
    }
    return PrintToPrinter(job, document, *printer, context);
  }
  job.file = OutputFile(job.file, context.documents_folder, job.report, "pdf").string();
  context.engines.Export(job, document);
}

}  // namespace zol::reports
