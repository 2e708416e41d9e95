#pragma once

#include <QObject>
#include <QPointer>
#include <map>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QWidget;

namespace zol::ui {

/// Gives each document window the keys back at the control that had them when the window lost
/// them: when it is activated again, when the dialog above it closes, when the main window comes
/// back from another program, and when it is minimised, maximised or restored. The toolkit would
/// otherwise put them on the first control that it finds, such as a read-only box or the page tabs.
/// An entry chosen from the main window's menus gives them back too, where the menu bar had them.
class FocusKeeper : public QObject {
 public:
  /// For the windows of `area`, whose child it becomes.
  explicit FocusKeeper(QMdiArea& area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activated(QMdiSubWindow* frame);
  void Moved(QWidget* old, QWidget* now);
  void EntryChosen(const QMenuBar& bar);
  void Remember(QMdiSubWindow& frame, QWidget& control);
  /// Once the toolkit has made its own choice, unless a control was chosen on purpose since.
  void GiveBackLater(QMdiSubWindow& frame);
  void GiveBack();
  QMdiSubWindow* FrameOf(const QWidget* widget) const;

  QMdiArea& area_;
  std::map<const QObject*, QPointer<QWidget>> had_keys_;
  /// The window that is being given its keys back, and how often they moved into it since.
  QPointer<QMdiSubWindow> pending_;
  int moves_in_ = 0;
  /// An entry of the menus was chosen while the menu bar had the keys, or while nothing had them,
  /// and none has had them since: where the menu bar has them, it keeps them by oversight.
  bool left_on_menu_bar_ = false;
};

}  // namespace zol::ui
