#include "app/launchers.h"

#include "app/main_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/recent_files_dialog.h"
#include "dialogs/window_list_dialog.h"
#include "windows/search_window.h"

namespace zol::app {

void ShowWindowDialog(MainWindow& window) {
  const std::vector<ui::Window*> documents = window.workspace().documents.windows();
  std::vector<QString> titles;
  titles.reserve(documents.size());
  for (const ui::Window* document : documents) titles.push_back(document->windowTitle());
  dialogs::WindowListDialog dialog(window.desktop(), titles);
  if (!dialog.Exec() || !dialog.chosen()) return;
  // A window may have closed while the list was shown.
  const auto& now = window.workspace().documents.windows();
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
  // No report engine is known to the program yet, so the list of their folders is empty.
  std::vector<dialogs::EngineFolder> engines;
  windows::Workspace& workspace = window.workspace();
  dialogs::OptionsDialog dialog(
      window.desktop(), {.languages = window.application().languages,
                         .engines = engines,
                         .clear_find_values = [&workspace] { windows::ClearFindValues(workspace); },
                         .show_engine_version = nullptr});
  dialog.Exec();
}

void ShowAboutDialog(MainWindow& window) {
  dialogs::AboutDialog(window.desktop(), {ZOL_VERSION, ZOL_MAIL, ZOL_WEB}).Exec();
}

}  // namespace zol::app
