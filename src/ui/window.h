#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

#include "ui/desktop.h"
#include "ui/qt_text.h"

class QLabel;

namespace zol::ui {

/// The help page that F1 shows in `widget`, and in those of its children that have none.
void SetHelpContext(QWidget* widget, int context);

/// The base of all windows and dialogs: what lies within the frame. It holds the commands Close and
/// Help, offers both on a right click, and cannot be smaller than its layout's minimum.
class Window : public QWidget {
  Q_OBJECT

 public:
  /// `code`, such as "XXF000", names its captions and its placement record.
  Window(Desktop& desktop, std::string code);
  ~Window() override;

  /// The one that `widget` lies in, if any.
  static Window* Of(const QWidget* widget);

  Desktop& desktop() const { return desktop_; }
  core::Services& services() const { return desktop_.services(); }
  const std::string& code() const { return code_; }
  Module& module() { return module_; }
  /// Windows that were made later have higher ones.
  int serial() const { return serial_; }
  virtual Qt::WindowFlags frame_flags() const { return {}; }
  /// The size that it was designed for, which is the least that the user can make of it: the least
  /// at which its layout shows every control whole, so that two to four document windows can be
  /// tiled side by side.
  virtual QSize design_size() const;

  /// Runs one of its commands, or of the application's.
  ActionResult Run(Command command) { return desktop_.actions().Run(&module_, command); }

  void BringToFront();
  /// As the close box does. False when the window refuses, or a long operation is running.
  bool Close();
  /// Closes it without a question.
  void Release();
  bool closed() const { return closed_; }

  QString Say(Text id, core::Placeholders placeholders = {}) const {
    return desktop_.Say(id, placeholders);
  }
  /// From the language's table of captions, with the access key marked for Qt.
  QString Caption(const std::string& control) const;
  /// A length that was designed for lines of 16 pixels, in the present font.
  int Scaled(int pixels) const;

  /// A child with that object name.
  template <class Control, class... Arguments>
  Control* New(const char* name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    control->setParent(this);
    return control;
  }
  /// A button, check box or group box with the caption of that name.
  template <class Control>
  Control* NewCaptioned(const char* name) {
    return New<Control>(name, Caption(name));
  }
  /// A label that never takes its text for HTML. `NewLabel` gives it the caption of that name,
  /// with its access key only when it is made with the control that the key reaches: a buddy set
  /// later finds the key gone.
  QLabel* NewText(const char* name, const QString& text = {});
  QLabel* NewLabel(const char* name, QWidget* buddy = nullptr);

 Q_SIGNALS:
  void Activated();
  /// Once, while the window is still whole.
  void Closed();

 protected:
  /// Asked before the user closes the window.
  virtual bool QueryUnload() { return true; }
  /// After the first showing and after each burst of size changes: the place for costly work.
  virtual void ResizeEnd() {}

  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowContextHelp();

  Desktop& desktop_;
  const std::string code_;
  const int serial_;
  Module module_;
  QTimer resize_timer_;
  bool released_ = false;
  bool closed_ = false;
};

}  // namespace zol::ui
