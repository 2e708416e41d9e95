#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTranslator>

#include "app/application.h"
#include "ui/input_router.h"
#include "ui/menu_bar_keys.h"
#include "windows/workspace.h"

class QSessionManager;

namespace zol::ui {
class StatusStrip;
}

namespace zol::app {

class DialogFeedback;
class HelpViewer;
class ToolBar;

/// The program with its user interface. It restores what the last run remembered, and stores it
/// again when it closes.
class MainWindow : public QMainWindow {
 public:
  MainWindow(Application& application, DialogFeedback& feedback);
  ~MainWindow() override;

  Application& application() { return application_; }
  ui::Desktop& desktop() { return desktop_; }
  windows::Workspace& workspace() { return workspace_; }
  ui::InputRouter& input_router() { return input_router_; }
  const ui::MenuBarKeys& menu_bar_keys() const { return menu_bar_keys_; }
  const std::array<ToolBar*, 2>& tool_bars() const { return tool_bars_; }

  /// Opens the logs and profiles among `files`, one after the other, once the program is idle.
  void OpenLater(std::vector<Path> files);
  void ShowStatus(const core::Status& status);
  /// Opens or closes the output window, and keeps that as the option.
  void ShowOutput(bool shown);
  /// What File > Quit and the system's request to end do: a modal dialog that is open is closed as
  /// by its close box, and nothing else; otherwise the program closes, asking where a profile has
  /// changes, and stays when that is cancelled.
  void Quit();
  /// What a signal that asks the program to end does: the same, but nobody may be there to close a
  /// box, so a failure to store the settings is told on stderr and in the output log.
  void QuitOnSignal();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowHelp(int context);
  void CommitData(QSessionManager& session);
  void RestoreSettings();
  /// Nothing, or what to tell of the failure.
  std::optional<std::string> SaveSettings();

  Application& application_;
  DialogFeedback& feedback_;
  QTranslator qt_texts_;
  ui::Desktop desktop_;
  windows::Workspace workspace_{desktop_};
  /// Made before the router, which thus sees the input first and holds it back during a long
  /// operation, F10 included.
  ui::MenuBarKeys menu_bar_keys_{*menuBar()};
  ui::InputRouter input_router_{desktop_};
  ui::StatusStrip* status_strip_;
  std::array<ToolBar*, 2> tool_bars_{};
  ui::Window* output_ = nullptr;
  QPointer<HelpViewer> help_;
  /// The session manager has ended the program, so nobody may be asked anything.
  bool session_ends_ = false;
  /// The closing under way was asked for by a signal.
  bool signalled_ = false;
  /// What the last checkpoint told on stderr of a failure to store the settings. The end of the
  /// session that follows meets the same failure, and does not tell it again.
  std::string told_at_checkpoint_;
  /// Waits for the first painting: only then is it known how much of it the frame takes.
  std::optional<QRect> outer_;
};

}  // namespace zol::app
