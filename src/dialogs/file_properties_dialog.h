#pragma once

#include "profile/profile.h"
#include "ui/dialog.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zol::dialogs {

class PackUtilityCombo;

/// Shows how a profile is stored, file by file, and chooses for its next save the pack utility and
/// whether the trees go with it. A profile read from a log takes those from the options instead.
class FilePropertiesDialog : public ui::Dialog {
 public:
  /// The profile must outlast the dialog.
  FilePropertiesDialog(ui::Desktop& desktop, profile::Profile& profile);

 private:
  QWidget* NewFileGrid();
  void ShowChoice(QTreeWidgetItem& item, bool save);
  void Accept() override;

  profile::Profile& profile_;
  PackUtilityCombo* pack_utility_;
  QTreeWidget* groups_;
};

}  // namespace zol::dialogs
