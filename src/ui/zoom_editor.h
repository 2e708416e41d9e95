#pragma once

#include <functional>

#include "ui/dialog.h"

namespace zol::ui {

class EditBox;

/// The text of a control in a window of its own, where there is room to read and edit it.
class ZoomEditor : public Dialog {
 public:
  using Write = std::function<void(const QString&)>;

  /// OK and Apply hand the text to `write`. Without that it can only be read.
  ZoomEditor(Desktop& desktop, const QString& text, const QFont& font, Write write = {});

  /// It may be maximised, never minimised.
  Qt::WindowFlags frame_flags() const override;

 private:
  void Accept() override;

  Write write_;
  EditBox* value_;
};

}  // namespace zol::ui
