#include "commands/list_commands.h"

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
  const auto run = [&owner = window.owner(), &result, suffix, write] {
    if (!result) return;
    Path proposal = owner.profile().file_log;
    proposal.replace_extension().concat(suffix).concat(".XML");
    const auto target = ui::AskFileToSave(
        owner.desktop(), {owner.Say(Text::XXLog_Export_PutFile_Cap), proposal, {XmlFilter(owner)}});
    if (target) write(owner.profile(), *result, *target, owner.services());
  };
  window.module().basic.Add(command, run, [&result] { return result.has_value(); });
}

void OpenExportedAnalysis(windows::AnalysisWindow& window) {
  const auto file = ui::AskFileToOpen(window.desktop(), {window.Say(Text::XXLog_GetFile_Cap),
                                                         window.services().options.def_path_open,
                                                         {XmlFilter(window)}});
  if (!file) return;
  auto analysis = queries::OpenAnalyzeExport(window.owner().profile(), *file, window.services());
  if (analysis) window.Show(std::move(*analysis));
}

void OpenSearchWindow(ProfileWindow& owner) {
  owner.workspace().documents.Add(new windows::SearchWindow(owner));
}

void OpenStatisticsWindow(ProfileWindow& owner) {
  auto* window = new windows::StatisticsWindow(owner);
  AddExport(*window, Command::ExportStatistics, owner.results().statistics, "_statistics",
            queries::ExportStatistics);
  owner.workspace().documents.Add(window);
}

void OpenAnalysisWindow(ProfileWindow& owner) {
  auto* window = new windows::AnalysisWindow(owner);
  AddExport(*window, Command::ExportAnalysis, owner.results().analysis, "_analyze",
            queries::ExportAnalysis);
  window->module().basic.Add(Command::OpenAnalysis, [window] { OpenExportedAnalysis(*window); });
  owner.workspace().documents.Add(window);
}

}  // namespace

void AddListCommands(ProfileWindow& window) {
  ui::ActionContainer& actions = window.module().basic;
  actions.Add(Command::Search, [&] { OpenSearchWindow(window); });
  actions.Add(Command::Statistics, [&] { OpenStatisticsWindow(window); });
  actions.Add(Command::Analysis, [&] { OpenAnalysisWindow(window); });
}

}  // namespace zol::commands
