#include "dialogs/output_window.h"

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
  list_->SetClearContent([this] {
    services().log.Clear();
    list_->clear();
  });
  auto* layout = new ui::AnchorLayout(this, {300, 100});
  layout->SetPreferredSize({640, 200});
  layout->Add(list_, {0, 0, 300, 100}, ui::kStretchRight | ui::kStretchDown);

  Append(services().log.text());
  services().log.Listen([this](std::string_view text) { Append(text); });
  connect(this, &Window::Closed, [this] { services().log.Listen(nullptr); });
}

OutputWindow::~OutputWindow() {
  if (!closed()) services().log.Listen(nullptr);
}

Qt::WindowFlags OutputWindow::frame_flags() const {
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void OutputWindow::Append(std::string_view text) {
  QTextCursor end(list_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(ui::ToQt(text));
  list_->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
}

}  // namespace zol::dialogs
