/*
 * Opens search, statistics and analysis windows and gives the latter two their export and print
 * commands. The results belong to the profile window, not to the window that shows them, and the
 * commands refer to them there. They thus become available once a result exists and use the one
 * present when they run. Each new window gets its commands before it is added to the workspace's
 * documents.
 */
#include "commands/list_commands.h"

#include "commands/report_data.h"
#include "dialogs/print_report.h"
#include "queries/exports.h"
#include "ui/questions.h"
#include "windows/analysis_window.h"
#include "windows/search_window.h"
#include "windows/statistics_window.h"

namespace zol::commands {
namespace {

using ui::Command;
using windows::ProfileWindow;

ui::FileFilter XmlFilter(const ui::Window& window) {
  return {window.Say(Text::XFRX_XXX_XML), "*.xml"};
}

/// Proposes the name of the profile's log, with `suffix` before the extension.
template <class Result, class Write>
void AddExport(windows::AuxiliaryWindow& window, Command command,
               const std::optional<Result>& result, const char* suffix, Write write) {
  // `result` is captured by reference and read anew at each run, so an export after a second
  // calculation writes the newer result. The owner and its results must outlive this window's
  // actions.
  const auto run = [&owner = window.owner(), &result, suffix, write] {
    // The rule asks the same, but the dereference below must hold even if the function is run
    // without it.
    if (!result) return;
    Path proposal = owner.profile().file_log;
    // Removes only the last extension and then appends without a separator: "run.old.log" with
    // "_statistics" becomes "run.old_statistics.XML".
    proposal.replace_extension().concat(suffix).concat(".XML");
    const auto target = ui::AskFileToSave(
        owner.desktop(), {owner.Say(Text::XXLog_Export_PutFile_Cap), proposal, {XmlFilter(owner)}});
    // A cancelled dialog leaves no target, and nothing is written.
    if (target) write(owner.profile(), *result, *target, owner.services());
  };
  window.module().basic.Add(command, run, [&result] { return result.has_value(); });
}

// Sets what the two reports have in common; whatever a single report needs is added by its caller.
// The caption is looked up as text here, so callers pass only its identifier.
reports::PrintJob NewJob(const windows::AuxiliaryWindow& window, const char* report, Text caption) {
  reports::PrintJob job;
  job.merge_layout = true;
  job.report = report;
  job.caption = window.services().texts.ReadString(caption);
  job.language = window.services().options.language;
  return job;
}

void AddStatisticsPrint(windows::AuxiliaryWindow& window) {
  // A reference to the owner's optional, not a copy: it may be empty now and filled by the time
  // the command runs.
  const auto& result = window.owner().results().statistics;
  const auto run = [&window, &result] {
    if (!result) return;
    reports::PrintJob job = NewJob(window, "XXR000", Text::XXLog_Print_Statistics_Cap);
    // The watermark is set on this job alone; the job for the analysis is passed on just as NewJob
    // made it.
    job.watermark.back_color = -1;
    job.watermark.fore_color = 255;
    job.watermark.font_name = "Tahoma";
    job.watermark.font_size = 40;
    job.watermark.font_style = "BI";
    job.watermark.rotation = -1;
    job.watermark.text = "Quorvel";
    dialogs::PrintReport(window, std::move(job),
                         StatisticsReport(*result, window.owner().profile().file_log));
  };
  window.module().basic.Add(Command::PrintStatistics, run,
                            [&result] { return result.has_value(); });
}

void AddAnalysisPrint(windows::AuxiliaryWindow& window) {
  const auto& result = window.owner().results().analysis;
  // The report data is built at the moment of printing, from the result and the log's path as they
  // are then.
  const auto run = [&window, &result] {
    if (!result) return;
    dialogs::PrintReport(
        window, NewJob(window, "XXR001", Text::XXLog_Print_Analyse_Cap),
        AnalysisReport(*result, window.owner().profile().file_log, window.services().texts));
  };
  window.module().basic.Add(Command::PrintAnalysis, run, [&result] { return result.has_value(); });
}

// Cancelling the dialog or failing to read the file leaves the window with what it showed before.
// The dialog starts in the folder for opening profiles but does not change it.
void OpenExportedAnalysis(windows::AnalysisWindow& window) {
  const auto file = ui::AskFileToOpen(window.desktop(), {window.Say(Text::XXLog_GetAnalysis_Cap),
                                                         window.services().options.def_path_open,
                                                         {XmlFilter(window)}});
  if (!file) return;
  // The export is read together with the owner's profile, so the analysis is shown in the context
  // of that profile.
  auto analysis = queries::OpenAnalyzeExport(window.owner().profile(), *file, window.services());
  if (analysis) window.Show(std::move(*analysis));
}

// Needs no commands from here, so the new window goes straight to the documents.
void OpenSearchWindow(ProfileWindow& owner) {
  owner.workspace().documents.Add(new windows::SearchWindow(owner));
}

void OpenStatisticsWindow(ProfileWindow& owner) {
  auto* window = new windows::StatisticsWindow(owner);
  // The result passed here must be the member of the owner itself. A local copy would be gone when
  // the command runs, since AddExport keeps only a reference.
  AddExport(*window, Command::ExportStatistics, owner.results().statistics, "_statistics",
            queries::ExportStatistics);
  AddStatisticsPrint(*window);
  owner.workspace().documents.Add(window);
}

void OpenAnalysisWindow(ProfileWindow& owner) {
  auto* window = new windows::AnalysisWindow(owner);
  AddExport(*window, Command::ExportAnalysis, owner.results().analysis, "_analyze",
            queries::ExportAnalysis);
  AddAnalysisPrint(*window);
  // Unlike export and print this has no rule: it brings in an analysis from a file and needs no
  // result beforehand.
  window->module().basic.Add(Command::OpenAnalysis, [window] { OpenExportedAnalysis(*window); });
  owner.workspace().documents.Add(window);
}

}  // namespace

// The functions run long after this returns and refer to the window, which must outlive its
// actions.
void AddListCommands(ProfileWindow& window) {
  ui::ActionContainer& actions = window.module().basic;
  actions.Add(Command::Search, [&] { OpenSearchWindow(window); });
  actions.Add(Command::Statistics, [&] { OpenStatisticsWindow(window); });
  actions.Add(Command::Analysis, [&] { OpenAnalysisWindow(window); });
}

}  // namespace zol::commands
