#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services.h"
#include "reports/engines.h"
#include "reports/print_job.h"
#include "reports/print_trace.h"
#include "reports/report_data.h"

namespace zol::reports {

class ReportDocument;

/// A printer as the system lists it. The last one is always our PDF file, so that a machine
/// without printers can still print.
struct Printer {
  std::string name;
  std::string port;
  bool pdf = false;
};
std::vector<Printer> InstalledPrinters();

/// What printing needs of the program around it.
struct PrintContext {
  core::Services& services;
  const EngineDispatcher& engines;
  Path program_folder;        ///< Holds our layouts.
  Path language_folder;       ///< Holds their translations.
  Path documents_folder;      ///< Where a file without a folder is written.
  Path configuration_folder;  ///< Holds the user's INI, which may ask for a trace of each print.
  /// Shows the pages, with the watermark where the engine draws one, and returns when the user
  /// closes them.
  std::function<void(PrintJob&, const ReportDocument&, const WatermarkPainter*)> preview;
  /// The print dialog, which runs the job with `RunJob` as often as the user asks.
  std::function<void(PrintJob&)> dialog;
  PrintTrace trace;  ///< Of the print that runs.
};

/// Makes the job's working layout from ours and its translation, takes the settings that the job
/// leaves open from its header, and shows the dialog or runs the job. The working layout is gone
/// afterwards. What fails goes to the output log, and the user is told. The steps are traced from
/// the first to the last where the user's INI asks for it.
void Print(PrintJob& job, const ReportData& data, PrintContext& context);

/// Runs a prepared job once, to its output. `printed` and `exported` tell what became of it.
/// Throws `Error` or `core::Refusal`.
void RunJob(PrintJob& job, const ReportData& data, PrintContext& context);

/// An absolute path stays; any other name, and an empty one, goes to `folder`; a name without an
/// extension gets `extension`.
Path OutputFile(const std::string& file, const Path& folder, const std::string& report,
                std::string_view extension);

}  // namespace zol::reports
