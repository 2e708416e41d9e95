/*
 * Shows a text in a larger box and hands it to write_ on OK or Apply. Apply leaves the dialog
 * open, while Cancel closes it and writes nothing.
 */
#include "ui/zoom_editor.h"

#include <QPushButton>

#include "ui/anchor_layout.h"
#include "ui/inputs.h"

namespace zol::ui {

ZoomEditor::ZoomEditor(Desktop& desktop, const QString& text, const QFont& font, Write write)
    : Dialog(desktop, "Zoom"), write_(std::move(write)), value_(New<EditBox>("edtValue")) {
  value_->setFont(font);
  value_->setPlainText(text);
  value_->setReadOnly(!write_);
  value_->SetFocusColor(false);
  value_->SetZoomWindow(false);

  auto* ok = NewCaptioned<QPushButton>("cmdOK");
  auto* cancel = NewCaptioned<QPushButton>("cmdCancel");
  auto* apply = NewCaptioned<QPushButton>("cmdApply");
  // An empty function throws when it is called, so the buttons that call it are off without one.
  ok->setEnabled(write_ != nullptr);
  apply->setEnabled(write_ != nullptr);
  connect(ok, &QPushButton::clicked, this, &ZoomEditor::Accept);
  connect(cancel, &QPushButton::clicked, this, &Window::Close);
  connect(apply, &QPushButton::clicked, this, [this] { write_(value_->toPlainText()); });

  auto* layout = new AnchorLayout(this, {620, 340});
  // The box ends at 516 and the buttons run from 524 to 612, which leaves 8 on each side of the
  // 620.
  layout->Add(value_, {8, 8, 508, 324}, kStretchRight | kStretchDown);
  layout->Add(ok, {524, 8, 88, 26}, kMoveRight);
  layout->Add(cancel, {524, 40, 88, 26}, kMoveRight);
  layout->Add(apply, {524, 72, 88, 26}, kMoveRight);
}

Qt::WindowFlags ZoomEditor::frame_flags() const {
  return Dialog::frame_flags() | Qt::WindowMaximizeButtonHint;
}

void ZoomEditor::Accept() {
  // Written first, while the dialog is still open.
  write_(value_->toPlainText());
  Dialog::Accept();
}

}  // namespace zol::ui
