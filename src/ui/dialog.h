#pragma once

#include "ui/window.h"

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace zol::ui {

/// A modal window, made on the stack and then run. Esc and the close box cancel it.
class Dialog : public Window {
  Q_OBJECT

 public:
  Dialog(Desktop& desktop, std::string code);

  /// Shows it and waits. True after `Accept`. It opens maximised if that is its window state.
  bool Exec();

  /// A title with a close box, and neither a minimise nor a maximise box.
  Qt::WindowFlags frame_flags() const override;
  /// The size that it opens with, unless it is anchored.
  QSize design_size() const override;

 protected:
  /// What OK does: an override checks and stores the entries, then calls this to close.
  virtual void Accept();

  enum class Buttons { Ok, OkCancel };
  /// The row "cmdOK", the default button, and "cmdCancel", for the layout of a derived dialog.
  QDialogButtonBox* NewButtons(Buttons buttons = Buttons::OkCancel);
  QPushButton* ok_button() const { return ok_button_; }

 private:
  QDialog* frame_ = nullptr;
  QPushButton* ok_button_ = nullptr;
};

}  // namespace zol::ui
