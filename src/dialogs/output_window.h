#pragma once

#include "ui/window.h"

namespace zol::ui {
class EditBox;
}

namespace zol::dialogs {

/// Shows the output log and grows with it. Only the View menu takes it away.
class OutputWindow : public ui::Window {
 public:
  explicit OutputWindow(ui::Desktop& desktop);
  ~OutputWindow() override;

  Qt::WindowFlags frame_flags() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Append(std::string_view text);

  ui::EditBox* list_;
};

}  // namespace zol::dialogs
