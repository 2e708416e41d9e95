#pragma once

#include <QMenu>
#include <functional>
#include <map>
#include <optional>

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

}  // namespace zol::ui
