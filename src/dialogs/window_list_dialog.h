#pragma once

#include <optional>
#include <vector>

#include "ui/dialog.h"

class QListWidget;

namespace zol::dialogs {

/// Chooses one of the open windows, for when the Window menu cannot list them all.
class WindowListDialog : public ui::Dialog {
 public:
  /// `titles` of the windows, in the order of the Window menu.
  WindowListDialog(ui::Desktop& desktop, const std::vector<QString>& titles);

  /// The position of the window chosen with OK.
  std::optional<int> chosen() const { return chosen_; }

 private:
  void Accept() override;

  QListWidget* list_;
  std::optional<int> chosen_;
};

}  // namespace zol::dialogs
