#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/file_types.h"
#include "core/languages.h"
#include "ui/dialog.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace zol::ui {
class NumberEntry;
}

namespace zol::dialogs {

class PackUtilityCombo;

/// A report engine, with the folder that it is found in.
struct EngineFolder {
  std::string code;
  std::string name;
  Path folder;
};

/// What the options dialog reaches beyond the options themselves.
struct OptionsContext {
  const std::vector<core::Language>& languages;
  /// Their folders are written back on OK, once one was stored with "Save".
  std::vector<EngineFolder>& engines;
  /// At once, and not undone by Cancel.
  std::function<void()> clear_find_values;
  std::function<void(const std::string& code)> show_engine_version;
};

/// Edits the options of the program, the associations of its document types and its place in the
/// development environment. OK writes back only what the user touched; the options reach the
/// settings when the program closes.
class OptionsDialog : public ui::Dialog {
 public:
  OptionsDialog(ui::Desktop& desktop, OptionsContext context);

 private:
  /// What the user changed, each by its control.
  enum class Touched {
    LogDebug,
    RecentFile,
    RecentFileCount,
    MaxFileCount,
    MaxWindowCount,
    SizeGrid,
    FileSource,
    Language,
    AssociateLog,
    AssociateZol,
    AssociateZolx,
    AssociateZoi,
    IntegrateIde,
    SaveSourceTree,
    SaveCallTree,
    SavePackUtility,
    PackMinSize,
    Engines,
  };

  QWidget* NewGeneralPage();
  QWidget* NewLogFilePage();
  QWidget* NewLanguagePage();
  QWidget* NewSystemPage();
  QWidget* NewSavingPage();
  QWidget* NewEnginePage();

  QCheckBox* NewCheckBox(const char* name, bool checked, Touched touched);
  ui::NumberEntry* NewCount(const char* name, double low, double high, double value,
                            Touched touched, int decimals = 0);
  QButtonGroup* NewChoice(const char* name, int chosen, Touched touched);
  void Touch(Touched touched) { touched_.insert(touched); }
  bool touched(Touched touched) const { return touched_.contains(touched); }

  /// The shown count of recent files never passes the remembered one.
  void CapShownFiles();
  void ClearFindValues();
  void ShowEngine(int row);
  void StoreEngineFolder();

  void Accept() override;
  void AcceptAssociations();
  void AcceptIntegration();

  OptionsContext context_;
  std::set<Touched> touched_;
  std::vector<EngineFolder> engines_;  ///< Edited here; written back on OK.

  QCheckBox* log_debug_ = nullptr;
  ui::NumberEntry* recent_file_count_ = nullptr;
  QCheckBox* recent_file_ = nullptr;
  ui::NumberEntry* max_file_count_ = nullptr;
  ui::NumberEntry* max_window_count_ = nullptr;
  QButtonGroup* size_grid_ = nullptr;
  QButtonGroup* file_source_ = nullptr;
  QComboBox* language_ = nullptr;
  std::array<QCheckBox*, core::kFileTypes.size()> associations_{};
  std::array<bool, core::kFileTypes.size()> associated_{};
  QCheckBox* integrate_ide_ = nullptr;
  QLineEdit* loader_ = nullptr;
  QCheckBox* save_source_tree_ = nullptr;
  QCheckBox* save_call_tree_ = nullptr;
  PackUtilityCombo* pack_utility_ = nullptr;
  ui::NumberEntry* pack_min_size_ = nullptr;
  QTreeWidget* engine_list_ = nullptr;
  QLineEdit* engine_folder_ = nullptr;
};

}  // namespace zol::dialogs
