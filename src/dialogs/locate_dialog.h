#pragma once

#include <span>

#include "core/feedback.h"
#include "ui/dialog.h"

class QLineEdit;
class QTableView;

namespace zol::dialogs {

class LostFileModel;

/// Lets the user say where the files that a log names, and that were not found, lie now: one by
/// one, or all at once below one folder. Each place that is settled is remembered by the file's
/// name, and offered for that name the next time it goes missing. The rows keep what was put into
/// them however the dialog closes; OK only checks them first.
class LocateDialog : public ui::Dialog {
  Q_OBJECT

 public:
  enum class Kind { Sources, Projects };

  /// The files must outlast the dialog.
  LocateDialog(ui::Desktop& desktop, Kind kind, std::span<core::LostFile> files);

  /// Looks for each row below the folder that is typed in: by the tail that the logged paths do not
  /// share, or, while a beginning of a logged path is selected, by what follows that beginning.
  /// Only a file that is there replaces a row's place.
  void Map();

  /// All the boxes of a window: the list may want the whole screen.
  Qt::WindowFlags frame_flags() const override;

 protected:
  void Accept() override;

 private:
  class PlaceDelegate;
  class LoggedDelegate;

  /// Takes the place for the row and remembers it.
  void Settle(int row, const Path& place);
  void AddPicker(int row);
  void PickFile(int row);
  std::string FileNameOf(int row) const;

  const Kind kind_;
  const std::span<core::LostFile> files_;
  LostFileModel* model_;
  QTableView* grid_;
  QLineEdit* folder_;
  /// What is selected of a logged path; it stays when the focus moves on to the Map button.
  QString prefix_;
  /// The column whose cell was entered last.
  int active_column_ = -1;
};

/// The sources of a log that were not found.
class LocateSourcesDialog : public LocateDialog {
 public:
  LocateSourcesDialog(ui::Desktop& desktop, std::span<core::LostFile> files)
      : LocateDialog(desktop, Kind::Sources, files) {}
};

/// The projects of the applications of a log, which say where their modules came from.
class LocateProjectsDialog : public LocateDialog {
 public:
  LocateProjectsDialog(ui::Desktop& desktop, std::span<core::LostFile> files)
      : LocateDialog(desktop, Kind::Projects, files) {}
};

}  // namespace zol::dialogs
