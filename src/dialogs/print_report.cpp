/*
 * Connects the report code to the dialogs through callbacks. reports::Print gets a context with
 * one callback that shows the print dialog and one that shows the preview; the dialog in turn gets
 * `run`, which carries out a job with that same context. The callbacks capture locals by
 * reference, so they must not be called after PrintReport returns.
 */
#include "dialogs/print_report.h"

#include <QStandardPaths>

#include "core/long_operation.h"
#include "dialogs/print_dialog.h"
#include "dialogs/report_preview.h"
#include "platform/environment.h"
#include "reports/printing.h"
#include "ui/window.h"

namespace zol::dialogs {

// `job` is taken by value, so what the dialog writes into it does not reach the caller's job.
void PrintReport(ui::Window& window, reports::PrintJob job, const reports::ReportData& data) {
  ui::Desktop& desktop = window.desktop();
  core::Services& services = window.services();
  const reports::EngineDispatcher engines(services.texts);
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty())
    documents = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);

  reports::PrintContext context{
      .services = services,
      .engines = engines,
      .program_folder = desktop.program_folder(),
      .language_folder = services.texts.folder(),
      .documents_folder = ui::ToPath(documents),
      .configuration_folder = platform::ConfigurationFolder(),
  };
  context.preview = [&](reports::PrintJob& shown, const reports::ReportDocument& document,
                        const reports::WatermarkPainter* watermark) {
    ReportPreview preview(desktop, shown, document, watermark);
    desktop.SetPreviewing(true);
    preview.Exec();
    desktop.SetPreviewing(false);
  };
  const auto run = [&](reports::PrintJob& running) {
    // Chosen for each run, because the same job may be printed once and exported the next time.
    const Text failure =
        running.output == reports::Output::File ? Text::ReportExportFailed : Text::ReportFailed;
    return core::RunOperation(services, {}, services.texts.ReadString(failure),
                              [&] { reports::RunJob(running, data, context); });
  };
  context.dialog = [&](reports::PrintJob& edited) {
    PrintDialog(desktop, edited, engines, reports::InstalledPrinters(), run).Exec();
  };
  reports::Print(job, data, context);
}

}  // namespace zol::dialogs
