#pragma once

#include <QApplication>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "app/dialog_feedback.h"
#include "app/main_window.h"
#include "support/log_builder.h"
#include "windows/profile_window.h"

/// Lets a failed expectation show the text.
void PrintTo(const QString& text, std::ostream* out);

namespace zol::test {

/// The widget or action of that name within `parent`. Throws when there is none.
template <class Child = QWidget>
Child& Find(const QObject& parent, const char* name) {
  auto* child = dynamic_cast<Child*>(parent.findChild<QObject*>(name));
  if (child == nullptr) throw std::runtime_error(std::string("there is no control ") + name);
  return *child;
}

/// The whole program with its main window, in English, on a screen that nobody sees.
class WithWindows : public Sandbox {
 protected:
  WithWindows();
  ~WithWindows() override;

  /// Quits, with No to every question, and starts again with the settings that were stored.
  void Restart();

  app::MainWindow& main_window() { return *main_window_; }
  ui::Desktop& desktop() { return main_window_->desktop(); }
  windows::Workspace& workspace() { return main_window_->workspace(); }
  core::Services& services() { return application_->services; }

  /// Opens a log or a profile as a drop does. Throws unless that gives a window.
  windows::ProfileWindow& Open(const Path& file);
  /// "app/demo.prg", whose main program calls "calc" twice and is followed by "tail", and its log.
  Path WriteDemo();
  windows::ProfileWindow& OpenDemo() { return Open(WriteDemo()); }

  /// For the active window, as its menu entry would.
  ui::ActionResult Run(ui::Command command);
  bool IsOffered(ui::Command command);
  /// In the control that has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  /// The entries of a menu of the menu bar as it opens: "-" for a separator, in brackets if
  /// disabled.
  Strings Entries(int pad);
  /// Chooses the entry of the main menu that has the text of that number.
  void Choose(int bar);
  /// Lets events, deferred deletions and zero timers run. Then activates the window that a window
  /// manager would, unless there is none.
  void Settle();
  /// For the tests of activation and focus: what the program does where nobody else activates a
  /// window once a dialog has gone.
  void GoWithoutWindowManager() { window_manager_ = false; }

  /// Says beforehand what the user does with the next dialog or context menu that opens; `act` must
  /// close it. A dialog that nothing is scripted for fails the test, as does one that never opens.
  void OnNextDialog(std::function<void(QWidget&)> act);
  /// Presses the `QMessageBox::StandardButton` of a box whose text holds `text`.
  void AnswerNextMessage(const std::string& text, int button);
  /// Types the name into a file dialog; cancels it when that is empty.
  void AnswerNextFileDialog(const Path& file);
  /// Right-clicks a control at a point of it and chooses the entry with that text, or closes the
  /// menu with Esc when that is empty. Gives the entries that were enabled. `then` serves the
  /// dialog that the choice opens.
  Strings FromContextMenu(QWidget& control, QPoint at, const std::string& choice,
                          std::function<void(QWidget&)> then = nullptr);

 private:
  void Start();
  void Stop();
  void ServeDialog();

  app::DialogFeedback feedback_;
  std::unique_ptr<app::Application> application_;
  std::unique_ptr<app::MainWindow> main_window_;
  std::deque<std::function<void(QWidget&)>> script_;
  std::vector<QWidget*> being_served_;
  std::unique_ptr<QTimer> dialog_watch_;
  bool window_manager_ = true;
};

}  // namespace zol::test
