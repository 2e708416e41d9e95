#pragma once

#include <QToolBar>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/remembered.h"
#include "ui/command.h"

class QMainWindow;

namespace zol::ui {
class Desktop;
}

namespace zol::app {

/// Buttons that follow the flags and values of their commands, and a close box, docked or floating.
class ToolBar : public QToolBar {
 public:
  struct Button {
    ui::Command command;
    const char* picture;
    int tip;  ///< The menu entry whose message it is; for a command without one, a string.
    enum class Kind { Push, Toggle, ToggleWithoutMenu } kind = Kind::Push;
    const char* picture_while_on = nullptr;
  };
  using Group = std::vector<Button>;

  /// `record` names its place in the settings; `shown` is its option.
  ToolBar(ui::Desktop& desktop, std::string record, bool& shown, const std::vector<Group>& groups);

  bool shown() const { return shown_; }
  void SetShown(bool shown);
  /// As its close box does: it remembers where it was, and stays hidden until it is shown again.
  void Close();

  const core::ToolBarPlacement& restored() const { return restored_; }
  bool SavePosition() const;

 private:
  void AddButton(const Button& button);
  void AddCloseBox();

  ui::Desktop& desktop_;
  const std::string record_;
  bool& shown_;
  core::ToolBarPlacement restored_;
};

/// Both bars of the main window, where the last run left them.
std::array<ToolBar*, 2> AddToolBars(QMainWindow& window, ui::Desktop& desktop);

}  // namespace zol::app
