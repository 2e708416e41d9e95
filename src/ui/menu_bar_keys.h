#pragma once

#include <QObject>
#include <QPointer>

class QFocusEvent;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace zol::ui {

/// The menu bar takes the keys while its menus are used by keyboard: after Alt alone or F10, and
/// once an access key has opened a menu. The control that had them before is still the one that
/// the menus act on, however they were opened, and it keeps its selection meanwhile, as it does
/// for a menu opened by the mouse, so that Copy copies it and Cut and Paste replace it.
///
/// F10 gives the menu bar the keys, and takes them back, as Alt alone does.
class MenuBarKeys : public QObject {
 public:
  /// For the menu bar of a main window, which is to outlast it.
  explicit MenuBarKeys(QMenuBar& bar);

  /// The control that the menus act on: the one that has the keys, or, while the menu bar has
  /// them, the one that had them before. None where neither is.
  QWidget* control() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeepSelection(QWidget& control, const QFocusEvent& event);
  bool UseMenuKey(QWidget& receiver, const QKeyEvent& event);

  QMenuBar& bar_;
  QPointer<QWidget> had_keys_;
};

}  // namespace zol::ui
