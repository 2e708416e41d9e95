#include "ui/inputs.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextLayout>

#include "ui/popup.h"
#include "ui/window.h"
#include "ui/zoom_editor.h"

namespace zol::ui {
namespace {

template <class Editor>
EditMenu MenuOf(Editor& editor) {
  EditMenu menu{.copy = [&] { editor.copy(); }, .select_all = [&] { editor.selectAll(); }};
  if (!editor.isReadOnly()) {
    menu.cut = [&] { editor.cut(); };
    menu.paste = [&] { editor.paste(); };
  }
  return menu;
}

void ShowMenuOf(QLineEdit& line, const QContextMenuEvent& event) {
  const Window* window = Window::Of(&line);
  if (window == nullptr) return;
  EditMenu menu = MenuOf(line);
  if (!line.isReadOnly()) {
    menu.clear = [&] {
      line.selectAll();
      line.del();  // Unlike `clear`, it counts as an edit of the user.
    };
  }
  menu.Activate(window->desktop(), event.globalPos());
}

}  // namespace

void ShowFocusColors(QWidget& control, bool shown) {
  QPalette palette;
  if (shown) {
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, Qt::yellow);
    palette.setColor(QPalette::ButtonText, Qt::black);
  }
  control.setPalette(palette);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) { ShowMenuOf(*this, *event); }

void TextBox::keyPressEvent(QKeyEvent* event) {
  // In a box that is only read, Enter confirms nothing.
  if (isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) return;
  QLineEdit::keyPressEvent(event);
}

EditBox::EditBox(QWidget* parent) : WithFocusColors(parent) { setTabChangesFocus(true); }

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
  const Window* window = Window::Of(this);
  if (window == nullptr) return;
  EditMenu menu = MenuOf(*this);
  menu.clear = clear_content_;
  menu.zoom.emplace();
  if (zoom_window_) {
    menu.zoom = [&] {
      ZoomEditor::Write write;
      if (!isReadOnly()) write = [this](const QString& text) { setPlainText(text); };
      ZoomEditor(window->desktop(), toPlainText(), font(), write).Exec();
    };
  }
  menu.Activate(window->desktop(), event->globalPos());
}

WrappingBox::WrappingBox(QWidget* parent) : EditBox(parent) {
  setReadOnly(true);
  // As a box of one line that is only read: its text can be selected and copied with the keys.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  SetZoomWindow(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As high as a box of one line, where it needs no more.
  document()->setDocumentMargin(2);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrappingBox::SetText(const QString& text) {
  setPlainText(text);
  updateGeometry();
}

int WrappingBox::heightForWidth(int width) const {
  // Broken and spaced as the box's own layout does, which also keeps one pixel below the margin.
  const int frame = 2 * frameWidth();
  const qreal margin = document()->documentMargin();
  QTextLayout layout(toPlainText(), font());
  layout.setTextOption(document()->defaultTextOption());
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width - frame - 2 * margin);
    height += line.height();
  }
  layout.endLayout();
  return qCeil(std::max<qreal>(height, fontMetrics().lineSpacing()) + 2 * margin) + 1 + frame;
}

QSize WrappingBox::sizeHint() const {
  return {EditBox::sizeHint().width(), heightForWidth(width())};
}

QSize WrappingBox::minimumSizeHint() const { return {1, heightForWidth(QWIDGETSIZE_MAX)}; }

void ComboBox::showPopup() {
  QAbstractItemView& list = *view();
  list.setMinimumWidth(list.sizeHintForColumn(0) + list.verticalScrollBar()->sizeHint().width());
  QComboBox::showPopup();
}

void ShowComboMenu(QComboBox& combo, const QContextMenuEvent& event) {
  if (combo.isEditable()) return ShowMenuOf(*combo.lineEdit(), event);
  const Window* window = Window::Of(&combo);
  if (window == nullptr) return;
  // Only chosen, never typed: what it shows is all that there is to select and copy.
  const EditMenu menu{
      .copy = [&combo] { QGuiApplication::clipboard()->setText(combo.currentText()); },
      .select_all = [&combo] { combo.setFocus(Qt::OtherFocusReason); }};
  menu.Activate(window->desktop(), event.globalPos());
}

FontComboBox::FontComboBox(QWidget* parent) : WithFocusColors(parent) { setEditable(false); }

}  // namespace zol::ui
