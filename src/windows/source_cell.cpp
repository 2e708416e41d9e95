#include "windows/source_cell.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/window.h"
#include "windows/line_model.h"

namespace zol::windows {
namespace {

qreal TabStopOf(const QFont& font) {
  return LineModel::kTabStop * QFontMetricsF(font).horizontalAdvance(' ');
}

}  // namespace

SourceCell::SourceCell(QWidget* parent, Handlers handlers)
    : QPlainTextEdit(parent), handlers_(std::move(handlers)) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(NoFrame);
  setFocusPolicy(Qt::ClickFocus);
  document()->setDocumentMargin(0);
  // The cell below paints the colours of the row.
  viewport()->setAutoFillBackground(false);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::transparent);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
}

void SourceCell::Show(const QString& text, const QFont& font) {
  SetFont(font);
  setPlainText(text);
}

void SourceCell::SetFont(const QFont& font) {
  setFont(font);
  setTabStopDistance(TabStopOf(font));
  CenterLine();
}

void SourceCell::PutCaret(int position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min<int>(position, document()->characterCount() - 1));
  setTextCursor(cursor);
}

int SourceCell::needed_width() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine | Qt::TextExpandTabs, toPlainText(),
                                        qRound(TabStopOf(font())));
  return text.width() + cursorWidth() + 1;
}

void SourceCell::keyPressEvent(QKeyEvent* event) {
  if (ui::EditByKey(*event, handlers_.edit_menu)) return event->accept();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const auto move = [&](Step to) {
    event->accept();
    handlers_.move(to);
  };
  switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
      // The window's commands were offered these first; what they refused does nothing here.
      return event->accept();
    case Qt::Key_Up:
      return move(Step::Up);
    case Qt::Key_Down:
      return move(Step::Down);
    case Qt::Key_PageUp:
      return move(Step::PageUp);
    case Qt::Key_PageDown:
      return move(Step::PageDown);
    case Qt::Key_Left:
      if (caret() == 0) return handlers_.leave(true);
      break;
    case Qt::Key_Right: {
      // One before the end of the text as it would be without its indentation: an indented line
      // is left before the caret reaches its end.
      const QString text = toPlainText();
      const auto blanks =
          std::ranges::find_if(text, [](QChar c) { return c != ' '; }) - text.begin();
      if (caret() == text.size() - blanks - 1) return handlers_.leave(false);
      break;
    }
    default:
      break;
  }
  QPlainTextEdit::keyPressEvent(event);
  // Not even a letter goes on to the grid, which would look for a line that begins with it.
  event->accept();
}

void SourceCell::contextMenuEvent(QContextMenuEvent* event) {
  if (const ui::Window* window = ui::Window::Of(this)) {
    handlers_.edit_menu().Activate(window->desktop(), event->globalPos());
  }
}

void SourceCell::mousePressEvent(QMouseEvent* event) {
  // The first click of a double click that opens the caret goes to the grid, so the second one
  // comes as a press of its own.
  const bool is_second =
      last_press_ && event->button() == Qt::LeftButton &&
      event->timestamp() - last_press_->time < quint64(QApplication::doubleClickInterval()) &&
      (event->globalPosition() - last_press_->at).manhattanLength() <
          QApplication::startDragDistance();
  last_press_ = Press{event->timestamp(), event->globalPosition()};
  if (!is_second) return QPlainTextEdit::mousePressEvent(event);
  QMouseEvent twice(QEvent::MouseButtonDblClick, event->position(), event->scenePosition(),
                    event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                    event->pointingDevice());
  mouseDoubleClickEvent(&twice);
}

void SourceCell::mouseDoubleClickEvent(QMouseEvent* event) {
  last_press_.reset();
  QPlainTextEdit::mouseDoubleClickEvent(event);
  handlers_.double_click();
}

void SourceCell::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // Another control of its window puts the caret away. A menu, a dialog, another window or another
  // program leaves it where it is, for the keys to come back to.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
      reason == Qt::ActiveWindowFocusReason) {
    return;
  }
  if (ui::Window::Of(QApplication::focusWidget()) == ui::Window::Of(this)) handlers_.focus_left();
}

void SourceCell::resizeEvent(QResizeEvent* event) {
  CenterLine();
  QPlainTextEdit::resizeEvent(event);
}

void SourceCell::CenterLine() {
  setViewportMargins(0, std::max(height() - fontMetrics().height(), 0) / 2, 0, 0);
}

}  // namespace zol::windows
