#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <optional>

#include "ui/popup.h"

namespace zol::windows {

/// The caret in the source text of one line, where the text can be selected and copied but never
/// changed. It lies over a cell of a line grid and lets the cell's colours show through. The keys
/// that move from line to line and out of the text are the grid's, and so are Copy and Select All;
/// the grid's commands see the others first.
class SourceCell : public QPlainTextEdit {
 public:
  /// The keys Up, Down, Page Up and Page Down.
  enum class Step { Up, Down, PageUp, PageDown };

  struct Handlers {
    /// The grid goes to another line, and the caret goes along.
    std::function<void(Step)> move;
    /// Left at the start, or Right near the end: out of the cell, to the column before or after.
    std::function<void(bool to_column_before)> leave;
    /// What the menu of the cell does, for a right click and the keys of Copy and Select All.
    std::function<ui::EditMenu()> edit_menu;
    std::function<void()> double_click;
    /// The focus went to another control, not to a menu or another window.
    std::function<void()> focus_left;
  };

  SourceCell(QWidget* parent, Handlers handlers);

  /// Shows that text, with the caret at its start.
  void Show(const QString& text, const QFont& font);
  /// Keeps the text and the selection.
  void SetFont(const QFont& font);
  /// Where the caret is, in characters.
  int caret() const { return textCursor().position(); }
  /// At that character, or at the end of a shorter text.
  void PutCaret(int position);
  /// The room that the text takes when nothing of it is scrolled away, caret included.
  int needed_width() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  /// Puts the line where the grid draws the texts of the other rows.
  void CenterLine();

  struct Press {
    quint64 time;
    QPointF at;
  };

  const Handlers handlers_;
  std::optional<Press> last_press_;  ///< That may begin a double click.
};

}  // namespace zol::windows
