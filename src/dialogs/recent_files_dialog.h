#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

class QAbstractButton;
class QListWidget;

namespace zol::dialogs {

/// Every remembered file, with whether it still exists. Entries can be taken off the list, and
/// the chosen files are opened.
class RecentFilesDialog : public ui::Dialog {
 public:
  /// OK writes the list back into `recent_files`, which stand oldest first.
  RecentFilesDialog(ui::Desktop& desktop, std::vector<std::string>& recent_files);

  /// What was selected when OK was pressed, in the order of the list.
  const std::vector<std::string>& chosen() const { return chosen_; }

 private:
  /// Removes the entries for which `drop` holds, and keeps a current one.
  void Remove(const std::function<bool(int row)>& drop);
  void EnableButtons();
  void Accept() override;

  std::vector<std::string>& recent_files_;
  QListWidget* list_;
  std::array<QAbstractButton*, 2> removers_{};
  std::vector<std::string> chosen_;
};

}  // namespace zol::dialogs
