/*
 * Puts questions to the user in modal boxes and file dialogs, and returns the answer as a value,
 * with no path when the user cancels. Boxes and dialogs all run through ExecModal, which also sees
 * to the active window afterwards. The questions for a file share Prepare before the dialog and
 * Choose after it; saving adds an extension and a question about overwriting, and repeats until a
 * name is settled or the dialog is cancelled.
 */
#include "ui/questions.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <algorithm>

#include "core/explain.h"
#include "core/services.h"
#include "ui/desktop.h"
#include "ui/qt_text.h"

namespace zol::ui {
namespace {

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, "ZOL", text, buttons, parent);
  // Texts can contain file names, and Qt would otherwise guess whether they are HTML.
  box.setTextFormat(Qt::PlainText);
  return ExecModal(box);
}

Answer Ask(Desktop& desktop, const QString& question, QMessageBox::StandardButtons buttons) {
  const int pressed = ShowBox(desktop.dialog_parent(), QMessageBox::Question, question, buttons);
  if (pressed == QMessageBox::Yes) return Answer::Yes;
  // Whatever is neither Yes nor No counts as Cancel, so a caller that needs consent should compare
  // with Yes.
  return pressed == QMessageBox::No ? Answer::No : Answer::Cancel;
}

/// Says why a file that the system cannot look at, as in a folder that the user may not read,
/// cannot be opened, as every other way of opening it does; the toolkit would say that it is not
/// found.
class OpenDialog : public QFileDialog {
 public:
  OpenDialog(Desktop& desktop, const QString& title)
      : QFileDialog(desktop.dialog_parent(), title), texts_(desktop.services().texts) {}

  void accept() override {
    const QStringList files = selectedFiles();
    const Path file = files.size() == 1 ? ToPath(files.front()) : Path();
    std::error_code error;
    // The type is none when the look itself fails, whereas a missing file has a type of its own
    // and is left to the toolkit. Returning without the base class's accept keeps the dialog open
    // for another choice.
    if (status(file, error).type() == std::filesystem::file_type::none && !file.empty()) {
      const Error refused(file, Reason::CannotOpen, error.value());
      return ShowMessage(this, core::MessageKind::Failure, ToQt(core::Explain(refused, texts_)));
    }
    QFileDialog::accept();
  }

 private:
  const core::Texts& texts_;
};

// Also the key by which WithExtension finds the chosen filter again, so the dialog's filters must
// be named by this function too.
QString NameOf(const FileFilter& filter) {
  return filter.description + " (" + filter.patterns + ")";
}

void Prepare(QFileDialog& dialog, const FileQuestion& question) {
  QStringList filters;
  for (const FileFilter& filter : question.filters) filters << NameOf(filter);
  if (!filters.empty()) dialog.setNameFilters(filters);
  std::error_code ignored;
  // A folder is opened as it is. For anything else the dialog opens the folder around it and fills
  // in the name, so the file need not exist yet. An empty start leaves the dialog's own choice.
  if (is_directory(question.start, ignored)) {
    dialog.setDirectory(PathToQt(question.start));
  } else if (!question.start.empty()) {
    dialog.setDirectory(PathToQt(platform::FolderOf(question.start)));
    dialog.selectFile(PathToQt(question.start.filename()));
  }
}

std::optional<Path> Choose(QFileDialog& dialog) {
  // An accepted dialog without a file counts as cancelled.
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().empty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().front());
}

// Adds the first extension of the chosen filter unless the name fits one of the filters, chosen or
// not. With "*.csv *.txt" chosen, "report" becomes "report.csv", "report.txt" stays, and
// "report.v2" becomes "report.v2.csv". Without filters the name is unchanged.
Path WithExtension(Path file, const FileQuestion& question, const QString& chosen_filter) {
  const QString name = PathToQt(file.filename());
  const auto fits = [&](const FileFilter& filter) { return QDir::match(filter.patterns, name); };
  if (std::ranges::any_of(question.filters, fits)) return file;
  const auto filter = std::ranges::find(question.filters, chosen_filter, NameOf);
  // Takes the first pattern, as "*.csv", and drops its star.
  if (filter != question.filters.end()) file += ToPath(filter->patterns.section(' ', 0, 0).mid(1));
  return file;
}

}  // namespace

int ExecModal(QDialog& dialog) {
  const int result = dialog.exec();
  // If closing the dialog leaves the application with no active window, the one below is
  // activated, so that the keys go there. A dialog without a parent has none to return to.
  QWidget* below = dialog.parentWidget();
  if (below != nullptr && QApplication::activeWindow() == nullptr)
    below->window()->activateWindow();
  return result;
}

void ShowMessage(QWidget* parent, core::MessageKind kind, const QString& text) {
  const bool failed = kind == core::MessageKind::Failure;
  ShowBox(parent, failed ? QMessageBox::Critical : QMessageBox::Information, text, QMessageBox::Ok);
}

Answer AskYesNo(Desktop& desktop, const QString& question) {
  return Ask(desktop, question, QMessageBox::Yes | QMessageBox::No);
}

Answer AskYesNoCancel(Desktop& desktop, const QString& question) {
  return Ask(desktop, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

std::optional<Path> AskFileToOpen(Desktop& desktop, const FileQuestion& question) {
  OpenDialog dialog(desktop, question.title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  Prepare(dialog, question);
  return Choose(dialog);
}

std::optional<Path> AskFileToSave(Desktop& desktop, const FileQuestion& question) {
  QFileDialog dialog(desktop.dialog_parent(), question.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog would ask about the name as typed, before it has its extension.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  Prepare(dialog, question);
  // Refusing to overwrite shows the same dialog again; only cancelling the dialog itself ends the
  // loop without a file.
  while (const auto typed = Choose(dialog)) {
    const Path file = WithExtension(*typed, question, dialog.selectedNameFilter());
    const QString overwrite = desktop.Say(Text::OverwriteFile, {{"%File%", file.native()}});
    // Checks the name with its extension, which is the file that would be replaced.
    if (!platform::FileExists(file) || AskYesNo(desktop, overwrite) == Answer::Yes) return file;
  }
  return std::nullopt;
}

std::optional<Path> AskFolder(Desktop& desktop, const QString& title, const Path& start) {
  QFileDialog dialog(desktop.dialog_parent(), title, PathToQt(start));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return Choose(dialog);
}

// The button belongs to the parent of `box`, and the connection ends with `box`, so `ask` is not
// called for a box that is gone.
QAbstractButton* NewPicker(const char* name, QLineEdit* box,
                           std::function<std::optional<Path>(const Path&)> ask) {
  auto* button = new QToolButton(box->parentWidget());
  button->setObjectName(name);
  button->setText("...");
  QObject::connect(button, &QToolButton::clicked, box, [box, ask = std::move(ask)] {
    if (const auto chosen = ask(ToPath(box->text()))) {
      // Replacing the selection is an edit that the user can undo, whereas setText would clear the
      // undo history. A cancelled question leaves the box as it was.
      box->selectAll();
      box->insert(PathToQt(*chosen));
    }
  });
  return button;
}

}  // namespace zol::ui
