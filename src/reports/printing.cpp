/*
 * Takes a print job from its layout files to a preview, a printer or a file. `Print` builds the
 * working layout in a temporary folder, fills the settings that the job leaves open, and then
 * hands over to the dialog or to `RunJob`. `Run` reads that layout back through `job.layout_file`,
 * so a job can run only while `Print` has its folder open. The job itself carries state both ways:
 * settings go in, and the final file name and the `printed` flag come out. Failures travel upwards
 * as exceptions, and `Print` turns `Error` and `core::Refusal` into a message.
 */
#include "reports/printing.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>

#include "core/explain.h"
#include "core/long_operation.h"
#include "core/source_text.h"
#include "core/working_files.h"
#include "platform/error.h"
#include "platform/identity.h"
#include "platform/strings.h"
#include "reports/layout.h"
#include "reports/localization.h"
#include "reports/pdf_file.h"
#include "reports/report_document.h"

namespace zol::reports {
namespace {

/// The widths of the page that the layout header records, in ten-thousandths of an inch.
constexpr double kPortraitWidth = 82300;
constexpr double kLandscapeWidth = 116875;

// The fallback serves three cases: no header, no such setting, and a value that does not parse as
// a number. A number that does parse is returned unchecked, so range limits are left to the code
// that uses it.
int HeaderSetting(const LayoutObject* header, const char* name, int fallback) {
  if (header == nullptr) return fallback;
  const auto value = core::GetProperty(header->expression, name);
  const auto number = value ? platform::ParseNumber<int>(*value) : std::nullopt;
  return number.value_or(fallback);
}

std::string ObjectsIn(const Layout& layout) { return std::to_string(layout.size()) + " objects"; }

/// The working layout: ours with the language's translation, or the translation alone.
Layout JobLayout(const PrintJob& job, PrintContext& context) {
  core::OutputLog& log = context.services.log;
  const std::string file = job.report + ".frx";
  const Path layer_file = context.language_folder / file;
  Layout layer;
  try {
    // The translation is read first because both kinds of job need it: without it the job fails,
    // even where our own layout could be read.
    layer = ReadLayout(layer_file);
    log.Note("Report layer is opened.");
    context.trace.Step("Report layer is opened: " + layer_file.string() + ", " + ObjectsIn(layer));
  } catch (const Error& error) {
    // Logged at this point because here it is still known which of the two layouts failed. The
    // rethrow leaves telling the user to `Print`.
    log.Warn("Report layer is not opened!!! " + core::Explain(error, context.services.texts));
    context.trace.Step(std::string("Report layer is not opened: ") + error.what());
    throw;
  }
  if (!job.merge_layout) return layer;
  const Path basic_file = context.program_folder / file;
  try {
    Layout basic = ReadLayout(basic_file);
    log.Note("Report basic is opened.");
    context.trace.Step("Report basic is opened: " + basic_file.string() + ", " + ObjectsIn(basic));
    // `basic` is given away to the merge and must not be used after this call, so its objects are
    // counted in the trace line above.
    Layout merged = MergeLayout(std::move(basic), layer);
    log.Note("Report basic and layer are merged.");
    context.trace.Step("Report basic and layer are merged: " + ObjectsIn(merged));
    return merged;
  } catch (const Error& error) {
    log.Warn("Report basic is not opened!!! " + core::Explain(error, context.services.texts));
    context.trace.Step(std::string("Report basic is not opened: ") + error.what());
    throw;
  }
}

void PrintToPrinter(PrintJob& job, const ReportDocument& document, const Printer& printer,
                    PrintContext& context) {
  const Path file =
      printer.pdf ? OutputFile(job.file, context.documents_folder, job.report, "pdf") : Path();
  // The job keeps the name that was settled on, so its owner can find the file even when the job
  // named none.
  if (printer.pdf) job.file = file.string();
  // The range is cut to the pages that exist, counted from 1. For a report of 3 pages, a wish for
  // 0 to 99 becomes 1 to 3, while 5 to 9 becomes 5 to 3 and is refused as empty.
  const int first = std::max(1, job.start_page);
  const int last = std::min(job.end_page, document.page_count());
  if (first > last) throw core::Refusal(context.services.texts.ReadString(Text::PageRangeEmpty));
  const int copies = std::max(1, job.copies);
  if (printer.pdf) {
    // A file has one copy, and is written as every file is.
    std::vector<int> pages;
    // The job counts pages from 1 and the document from 0, so pages 2 to 4 are passed on as 1, 2
    // and 3.
    for (int number = first; number <= last; ++number) pages.push_back(number - 1);
    WritePdf(file, job, document, pages, nullptr);
  } else {
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(QString::fromStdString(printer.name));
    // Measures from the paper's edge. The document adds its own margin, and the printer's would
    // otherwise come on top of it.
    device.setFullPage(true);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(document.landscape() ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
    device.setCopyCount(copies);
    device.setCollateCopies(job.collate == 1);
    device.setDocName(QString::fromStdString(job.caption));
    QPainter painter;
    // The device is fully set up before this call, since painting starts the print job and opens
    // its first page.
    if (!painter.begin(&device)) throw Error(Path(printer.name), Reason::PrintNotBegun);
    const QRectF page(QPointF(), device.paperRect(QPrinter::DevicePixel).size());
    for (int number = first; number <= last; ++number) {
      // The first page is already open after `begin`; a new page before it would send out a blank
      // sheet.
      if (number > first) device.newPage();
      document.DrawPage(painter, number - 1, page, device.resolution());
    }
    // Ended by hand, not by the destructor, because only the return value tells that the printer
    // did not finish.
    if (!painter.end()) throw Error(Path(printer.name), Reason::PrintNotFinished);
  }
  // Reached only when nothing above has thrown, so the flag stays false after a refused range or a
  // failed device.
  job.printed = true;
  context.trace.Step("Printed pages " + std::to_string(first) + " to " + std::to_string(last) +
                     ", copies " + std::to_string(copies) + ", to " +
                     (printer.pdf ? "the file " + file.string() : "the printer " + printer.name));
}

void Run(PrintJob& job, const ReportData& data, PrintContext& context) {
  PrintTrace& trace = context.trace;
  // Each run says only what became of itself.
  job.printed = false;
  job.exported = false;
  // Kept for the whole run: the printer found further down is an iterator into this list.
  const std::vector<Printer> printers = InstalledPrinters();
  std::string names;
  for (const Printer& printer : printers) names += (names.empty() ? "" : ", ") + printer.name;
  trace.Step("Printers: " + names);

  // Read afresh from the working file on each run, so that a dialog can run the same job
  // repeatedly with changed settings.
  Layout layout = ReadLayout(job.layout_file);
  context.services.log.Note("Report merged is open.");
  trace.Step("Report merged is open: " + ObjectsIn(layout));
  if (LayoutObject* header = FindHeader(layout)) {
    // The settings of the job win over any printer data that the layout carries.
    core::SetProperty(header->expression, "ORIENTATION", std::to_string(job.orientation));
    header->width = job.orientation == 0 ? kPortraitWidth : kLandscapeWidth;
    // The header gets the job's number as it stands; `PrintToPrinter` raises anything below 1 to
    // one copy for itself.
    core::SetProperty(header->expression, "COPIES", std::to_string(job.copies));
    // Collating means nothing for a single copy, so the header then gets 0. `job.collate` keeps
    // its value for a later run with more copies.
    core::SetProperty(header->expression, "COLLATE",
                      std::to_string(job.copies > 1 ? job.collate : 0));
    header->tag.clear();
    header->tag2.clear();
    trace.Step("Its header takes the job's settings: " +
               platform::ReplaceAll(platform::TrimRight(header->expression, "\r\n"), "\r\n", ", "));
  }
  // The file now carries this run's settings, and the next run replaces them with its own.
  WriteLayout(job.layout_file, layout);
  // The document takes its own copies of the layout and the data, and it throws here if a field
  // cannot be read, before any output has begun.
  const ReportDocument document(layout, data, job.orientation == 1, job.report);
  trace.Step("Pages of the report: " + std::to_string(document.page_count()) + ", " +
             (document.landscape() ? "landscape" : "portrait"));

  const bool built_in = job.engine == kBuiltIn;
  if (job.output == Output::Preview) {
    // A picture that cannot be read is told before the pages are shown without it.
    const std::optional<WatermarkPainter> watermark = context.engines.WatermarkOf(job);
    trace.Step("The preview opens.");
    // The watermark lives in this block only, so the preview must not keep the pointer after it
    // returns. Null means that there is none.
    context.preview(job, document, watermark ? &*watermark : nullptr);
    return trace.Step("The preview is closed.");
  }
  // Only the built-in engine prints by itself. With another engine, a job for the printer goes on
  // to the export below.
  if (built_in && job.output == Output::Printer) {
    // The first exact match wins. Our PDF entry stands last, so a system printer that is also
    // called "PDF" is taken before it.
    const auto printer = std::ranges::find(printers, job.printer_name, &Printer::name);
    if (printer == printers.end()) {
      throw Error(Path(job.printer_name), Reason::PrinterNotInstalled);
    }
    return PrintToPrinter(job, document, *printer, context);
  }
  // Settled before the export, so that the engine, the trace and the job's owner all speak of the
  // same path.
  job.file = OutputFile(job.file, context.documents_folder, job.report, "pdf").string();
  trace.Step("Export by the engine " + job.engine + " to " + job.file +
             (job.to_email ? ", then mail " + MailText(job.email) : ""));
  try {
    // The mail program may take a while: meanwhile the windows are painted and take no command.
    core::LongOperation exporting(context.services,
                                  context.services.texts.ReadString(Text::ReportExporting), {});
    context.engines.Export(job, document, exporting.Heartbeat());
  } catch (...) {
    // The flag was cleared when this run began. If it is set when an exception arrives, the file
    // was made and a later step failed, which the trace must tell apart from a failed export.
    if (job.exported) trace.Step("Exported: " + FileText(job.file) + "; the mail is not sent.");
    throw;
  }
  trace.Step("Exported: " + FileText(job.file) + (job.to_email ? "; mailed." : "."));
}

}  // namespace

std::vector<Printer> InstalledPrinters() {
  std::vector<Printer> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    printers.push_back({info.printerName().toStdString(), info.location().toStdString()});
  }
  // Added after the system's printers, so the list is never empty and its last entry can be relied
  // on.
  printers.push_back({"PDF", "", true});
  return printers;
}

Path OutputFile(const std::string& file, const Path& folder, const std::string& report,
                std::string_view extension) {
  Path path(std::string(platform::Trim(file)));
  // An empty name is made from the report and eight characters of a unique name, so "sales" may
  // become "sales_1a2b3c4d.pdf" and repeated prints do not replace each other.
  if (path.empty()) path = report + "_" + platform::UniqueName().substr(0, 8);
  if (!path.has_extension()) path.replace_extension(extension);
  // Tested after the extension is added, so an absolute name without one gets it too. The folder
  // is neither used nor created for such a path.
  if (path.is_absolute()) return path;
  std::error_code ignored;  // A folder that cannot be made fails the writing, which says so.
  std::filesystem::create_directories(folder, ignored);
  return folder / path;
}

void Print(PrintJob& job, const ReportData& data, PrintContext& context) {
  core::OutputLog& log = context.services.log;
  PrintTrace& trace = context.trace;
  // Comes before the first step, since steps are dropped while no trace runs.
  trace.Begin(core::UserIni::Read(context.program_folder, context.configuration_folder),
              context.services);
  trace.Step(JobText(job));
  const auto tell = [&](const std::string& message) {
    trace.Step("The user is told: " + message);
    context.services.feedback.ShowMessage(core::MessageKind::Failure, message);
  };
  try {
    // Listed and locked while it lives, so a run that dies leaves nothing behind for long.
    const core::WorkingFolder folder(context.services.working_files);
    job.layout_file = folder.path() / (platform::UniqueName() + ".frx");
    {
      // The block frees the layout before the job runs, as `Run` works from the file alone.
      Layout layout = JobLayout(job, context);
      WriteLayout(job.layout_file, layout);
      // A merge has said so already.
      if (!job.merge_layout) log.Note("Report layout is copied as table.");
      trace.Step("The working layout is written: " + job.layout_file.string());
      const LayoutObject* header = FindHeader(layout);
      // Settings the caller has fixed are left alone. The open ones come from the header, or else
      // are orientation 0, one copy and no collating. This must precede the run, which writes the
      // job's values into the header.
      if (job.orientation == kFromLayout) job.orientation = HeaderSetting(header, "ORIENTATION", 0);
      if (job.copies == kFromLayout) job.copies = HeaderSetting(header, "COPIES", 1);
      if (job.collate == kFromLayout) job.collate = HeaderSetting(header, "COLLATE", 0);
      trace.Step("Settings with those of the layout's header: orientation " +
                 std::to_string(job.orientation) + ", copies " + std::to_string(job.copies) +
                 ", collate " + std::to_string(job.collate));
    }
    if (job.output == Output::DialogThenRun || job.output == Output::DialogOnly) {
      trace.Step("The print dialog opens.");
      // The dialog calls `RunJob` itself, so nothing is run here afterwards, whichever of the two
      // outputs was asked for.
      context.dialog(job);
      trace.Step("The print dialog is closed.");
    } else {
      RunJob(job, data, context);
    }
  } catch (const Error& error) {
    const std::string reason = core::Explain(error, context.services.texts);
    log.Warn("Report is not printed!!! " + reason);
    tell(context.services.texts.ReadString(Text::ReportFailed) + "\r\n" + reason);
  } catch (const core::Refusal& refusal) {
    // A refusal is an answer to the user, not a fault of the program, so it is told but not logged
    // as a warning.
    tell(refusal.what());
  }
  // The folder has gone with the `try` block, so the path would lead nowhere.
  job.layout_file.clear();
  trace.Step("The working layout is deleted.");
  trace.End();
}

void RunJob(PrintJob& job, const ReportData& data, PrintContext& context) {
  context.trace.Step("Run: " + JobText(job));
  try {
    Run(job, data, context);
  } catch (const std::exception& failure) {
    // Traced and passed on unchanged: whoever called decides how the user hears of it.
    context.trace.Step(std::string("The run failed: ") + failure.what());
    throw;
  }
}

}  // namespace zol::reports
