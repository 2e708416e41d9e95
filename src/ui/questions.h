#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/feedback.h"

class QAbstractButton;
class QDialog;
class QLineEdit;
class QWidget;

/// The message boxes and the dialogs for files and folders.
namespace zol::ui {

class Desktop;

/// Runs a modal dialog and gives its result. Where no window manager hands the keys back to the
/// window below the dialog once it closes, it gives them back itself.
int ExecModal(QDialog& dialog);

/// Also works before there is a desktop.
void ShowMessage(QWidget* parent, core::MessageKind kind, const QString& text);

enum class Answer { Yes, No, Cancel };
Answer AskYesNo(Desktop& desktop, const QString& question);
Answer AskYesNoCancel(Desktop& desktop, const QString& question);

struct FileFilter {
  QString description;
  QString patterns;  ///< "*.txt *.log"; the case of a name does not matter.
};

struct FileQuestion {
  QString title;
  Path start;  ///< A folder, or the file to propose.
  std::vector<FileFilter> filters;
};

std::optional<Path> AskFileToOpen(Desktop& desktop, const FileQuestion& question);
/// A name without one of the filters' extensions gets that of the chosen filter. A file that exists
/// is only named with the user's consent.
std::optional<Path> AskFileToSave(Desktop& desktop, const FileQuestion& question);
std::optional<Path> AskFolder(Desktop& desktop, const QString& title, const Path& start);

/// A "..." button for `box`. It hands the path in the box to `ask`, and types the answer into it.
QAbstractButton* NewPicker(const char* name, QLineEdit* box,
                           std::function<std::optional<Path>(const Path&)> ask);

}  // namespace zol::ui
