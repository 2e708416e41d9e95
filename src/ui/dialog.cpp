/*
 * Runs a window modally by lending it to a QDialog frame that lives only as long as `Exec`.
 * `frame_` is set just for that time, so `Accept` can end the loop from inside. Closing by any
 * other route makes `Exec` return false.
 */
#include "ui/dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/anchor_layout.h"
#include "ui/questions.h"

namespace zol::ui {

Dialog::Dialog(Desktop& desktop, std::string code) : Window(desktop, std::move(code)) {
  module().basic.Find(Command::Close)->keys.emplace_back(Qt::Key_Escape);
}

bool Dialog::Exec() {
  QDialog frame(desktop().dialog_parent(), frame_flags());
  frame.setWindowTitle(windowTitle());
  frame.setWindowIcon(windowIcon());
  frame.setWindowState(windowState());
  connect(this, &QWidget::windowTitleChanged, &frame, &QWidget::setWindowTitle);
  // Read before the layout moves this window into the frame, so that the control chosen beforehand
  // gets the focus back after `show`.
  QWidget* first = focusWidget();
  auto* layout = new QVBoxLayout(&frame);
  layout->setContentsMargins({});
  setMinimumSize(design_size().boundedTo(frame.screen()->availableSize()));
  layout->addWidget(this);
  show();
  if (ok_button_ != nullptr) ok_button_->setDefault(true);
  if (first != nullptr) first->setFocus();

  frame_ = &frame;
  desktop().actions().PushDialog(module());
  // Declared after `frame`, so it runs first: the frame would otherwise delete this window, which
  // the caller owns, as its child.
  const auto leave = qScopeGuard([this] {
    setParent(nullptr);
    frame_ = nullptr;
    desktop().actions().PopDialog();
  });
  return ExecModal(frame) == QDialog::Accepted;
}

Qt::WindowFlags Dialog::frame_flags() const {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

QSize Dialog::design_size() const {
  const QSize least = Window::design_size();
  // An anchored layout opens at the base size; any other grows to its size hint.
  return dynamic_cast<const AnchorLayout*>(layout()) ? least : sizeHint().expandedTo(least);
}

void Dialog::Accept() {
  if (frame_ != nullptr) frame_->accept();
}

QDialogButtonBox* Dialog::NewButtons(Buttons buttons) {
  auto* box = New<QDialogButtonBox>("buttons");
  ok_button_ = NewCaptioned<QPushButton>("cmdOK");
  box->addButton(ok_button_, QDialogButtonBox::AcceptRole);
  if (buttons == Buttons::OkCancel) {
    box->addButton(NewCaptioned<QPushButton>("cmdCancel"), QDialogButtonBox::RejectRole);
  }
  // `Accept` is virtual, so OK reaches the override of a derived dialog.
  connect(box, &QDialogButtonBox::accepted, this, &Dialog::Accept);
  connect(box, &QDialogButtonBox::rejected, this, &Window::Close);
  return box;
}

}  // namespace zol::ui
