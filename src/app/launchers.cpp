/*
 * Opens the modal dialogs behind some menu entries and applies what the user chose in them. Each
 * function takes its data from the main window, runs the dialog to its end and, where there is an
 * answer to apply, does so after Exec has returned. A cancelled dialog leaves these follow-up
 * steps undone.
 */
#include "app/launchers.h"

#include "app/main_window.h"
#include "core/remembered.h"
#include "dialogs/about_dialog.h"
#include "dialogs/engine_version_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/recent_files_dialog.h"
#include "dialogs/window_list_dialog.h"
#include "windows/search_window.h"

namespace zol::app {

void ShowWindowDialog(MainWindow& window) {
  // A copy, so that the index the dialog returns still fits after the workspace's own list has
  // changed.
  const std::vector<ui::Window*> documents = window.workspace().documents.windows();
  std::vector<QString> titles;
  titles.reserve(documents.size());
  for (const ui::Window* document : documents) titles.push_back(document->windowTitle());
  dialogs::WindowListDialog dialog(window.desktop(), titles);
  if (!dialog.Exec() || !dialog.chosen()) return;
  // A window may have closed while the list was shown.
  const auto& now = window.workspace().documents.windows();
  // The pointer is merely compared until it is found among the windows now open; using it earlier
  // could touch a deleted window.
  ui::Window* chosen = documents[*dialog.chosen()];
  if (std::ranges::find(now, chosen) != now.end()) chosen->BringToFront();
}

void ShowFileDialog(MainWindow& window) {
  dialogs::RecentFilesDialog dialog(window.desktop(), window.workspace().recent_files);
  if (!dialog.Exec()) return;
  std::vector<Path> files(dialog.chosen().begin(), dialog.chosen().end());
  window.OpenLater(std::move(files));
}

void ShowOptionsDialog(MainWindow& window) {
  ui::Desktop& desktop = window.desktop();
  const reports::EngineDispatcher dispatcher(desktop.services().texts);
  std::vector<dialogs::EngineFolder> engines;
  for (const reports::Engine& engine : dispatcher.engines()) {
    const auto folder =
        core::RestoreEngineFolder(desktop.settings(), engine.code, desktop.program_folder());
    // An engine without a remembered folder is shown with an empty one.
    engines.push_back({engine.code, engine.caption, folder.value_or(Path())});
  }
  // Kept to tell afterwards which folders were edited in the dialog.
  const std::vector<dialogs::EngineFolder> before = engines;

  windows::Workspace& workspace = window.workspace();
  dialogs::OptionsDialog dialog(
      desktop, {.languages = window.application().languages,
                .engines = engines,
                .clear_find_values = [&workspace] { windows::ClearFindValues(workspace); },
                .show_engine_version =
                    [&](const std::string& code) {
                      dialogs::EngineVersionDialog(desktop, dispatcher, code).Exec();
                    }});
  if (!dialog.Exec()) return;
  for (size_t i = 0; i < engines.size(); ++i) {
    // Both lists have the same order, so equal positions mean the same engine. An unchanged folder
    // is not written to the settings.
    if (engines[i].folder == before[i].folder) continue;
    core::SaveEngineFolder(desktop.settings(), engines[i].code, engines[i].folder,
                           desktop.program_folder());
  }
}

void ShowAboutDialog(MainWindow& window) {
  dialogs::AboutDialog(window.desktop(), {ZOL_VERSION, ZOL_MAIL, ZOL_WEB}).Exec();
}

}  // namespace zol::app
