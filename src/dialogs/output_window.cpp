/*
 * Mirrors the log in a read-only text box: the constructor copies what the log already holds, then
 * sets a listener that passes further text to Append. That listener captures this window, so it
 * has to be taken off when the window closes or is destroyed.
 */
#include "dialogs/output_window.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "ui/anchor_layout.h"
#include "ui/inputs.h"

namespace zol::dialogs {

OutputWindow::OutputWindow(ui::Desktop& desktop)
    : Window(desktop, "XXF012"), list_(New<ui::EditBox>("edtList")) {
  ui::SetHelpContext(this, 1012);
  module().basic.Find(ui::Command::Close)->rule = [] { return false; };

  list_->setReadOnly(true);
  list_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  list_->setUndoRedoEnabled(false);
  list_->setTabStopDistance(Scaled(24));
  list_->SetZoomWindow(false);
  // Clearing empties the log too; otherwise the old text would come back when the constructor next
  // copies the log.
  list_->SetClearContent([this] {
    services().log.Clear();
    list_->clear();
  });
  auto* layout = new ui::AnchorLayout(this, {300, 100});
  layout->SetPreferredSize({640, 200});
  layout->Add(list_, {0, 0, 300, 100}, ui::kStretchRight | ui::kStretchDown);

  list_->installEventFilter(this);
  Append(services().log.text());
  services().log.Listen([this](std::string_view text) { Append(text); });
  connect(this, &Window::Closed, [this] { services().log.Listen(nullptr); });
}

OutputWindow::~OutputWindow() {
  // Once closed, the Closed handler has already taken the listener off.
  if (!closed()) services().log.Listen(nullptr);
}

bool OutputWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  if (watched != list_ || key == nullptr || !key->matches(QKeySequence::MoveToEndOfDocument)) {
    return Window::eventFilter(watched, event);
  }
  // Every line ends in a line break, so the end of the last line lies one before the end.
  QTextCursor end(list_->document());
  end.movePosition(QTextCursor::End);
  // With "a\nb\n" the end is position 4, and the cursor steps back to 3, just behind the b.
  if (list_->toPlainText().endsWith('\n')) end.movePosition(QTextCursor::PreviousCharacter);
  list_->setTextCursor(end);
  list_->ensureCursorVisible();
  return true;
}

Qt::WindowFlags OutputWindow::frame_flags() const {
  // Shown, it is in sight: the View menu's tick says so.
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
}

void OutputWindow::Append(std::string_view text) {
  // The text goes in through a separate cursor, so it lands at the end wherever the user's own
  // cursor stands.
  QTextCursor end(list_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(ui::ToQt(text));
  list_->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
}

}  // namespace zol::dialogs
