#pragma once

#include <optional>

#include "windows/list_window.h"

class QAbstractButton;
class QComboBox;
class QTabWidget;

namespace zol::windows {

/// Finds methods by their names and lines by their text. A search fills the page that is shown.
class SearchWindow : public ListWindow {
 public:
  explicit SearchWindow(ProfileWindow& owner);

  QSize sizeHint() const override { return {Scaled(680), Scaled(380)}; }

  /// Fills the list of the text box from the search history.
  void Requery();

 private:
  class Page;

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void AddPage();
  void Offer(const QString& text);
  /// The text to search for. One that was typed enters the history.
  QString TakeText();
  void Search();

  QComboBox* text_;
  /// An entry was chosen from the list, by the mouse or by the keys, and not typed over since.
  bool chosen_ = false;
  /// Set by End: how many characters of the text count, whatever the caret says.
  std::optional<int> counted_by_end_;
  QAbstractButton* in_text_;
  QAbstractButton* only_executed_;
  QTabWidget* pages_;
};

/// Empties the search history, and the lists of the search windows that are open.
void ClearFindValues(Workspace& workspace);

}  // namespace zol::windows
