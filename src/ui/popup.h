#pragma once

#include <QMenu>
#include <functional>
#include <map>
#include <optional>

class QKeyEvent;

namespace zol::ui {

class Desktop;

/// An entry with the prompt and the status message that the language has for that number.
QAction* AddBar(QMenu& menu, const Desktop& desktop, int text_id);

/// A context menu. The chosen entry runs only after the menu is gone, so it may close the window.
class Popup {
 public:
  explicit Popup(Desktop& desktop);

  /// Without `on_select` the entry is disabled.
  void AddBar(int text_id, std::function<void()> on_select);
  void AddSeparator() { menu_.addSeparator(); }
  /// Shows it at a point of the screen, and waits.
  void Activate(QPoint at);

 private:
  Desktop& desktop_;
  QMenu menu_;
  std::map<const QAction*, std::function<void()>> selections_;
};

/// What the edit menu does for one control. An entry without a function is disabled.
struct EditMenu {
  std::function<void()> cut, copy, paste, select_all, clear;
  std::optional<std::function<void()>> zoom;  ///< Without it the entry is not even shown.

  void Activate(Desktop& desktop, QPoint at) const;
};

/// For the keys of Copy and Select All, does what the menu that `menu_of` gives does, and says that
/// the key was one of them.
bool EditByKey(const QKeyEvent& event, const std::function<EditMenu()>& menu_of);

/// A control that has an edit menu for its current item, or for a text opened in it. The keys of
/// Copy and Select All do what that menu does, and so do the entries of the main window's Edit
/// menu.
class EditTarget {
 public:
  virtual EditMenu CurrentMenu() = 0;

  /// The control itself, or the one that it is a part of; none where neither is one.
  static EditTarget* Of(QWidget* control);

 protected:
  ~EditTarget() = default;
};

}  // namespace zol::ui
