#pragma once

#include <QObject>

class QWidget;

namespace zol::ui {

/// Brings the status texts of other windows to the status bar of the main window, which by itself
/// only hears of its own: those of the entries of context menus while they are highlighted, and
/// those of the controls of dialogs while the mouse is over them. Controls anywhere also show
/// theirs while they have the focus.
class StatusTexts : public QObject {
 public:
  /// Watches the whole program from now on.
  explicit StatusTexts(QWidget& main_window);

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  void Show(const QString& text);

  QWidget& main_window_;
};

}  // namespace zol::ui
