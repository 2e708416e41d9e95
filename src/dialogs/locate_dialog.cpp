/*
 * Lets the user say where files are whose logged paths no longer lead to them. A place comes from
 * typing or picking in its cell, from the row's file dialog, or from `Map`, which looks for many
 * rows under one folder; all three end in `Settle`, which writes into the caller's list, remembers
 * the place and refreshes the row. The delegates record in `active_column_` and `prefix_` what was
 * last worked on, and `Map` chooses its method by them. `Accept` checks that each place given
 * exists before it lets the dialog close.
 */
#include "dialogs/locate_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "core/remembered.h"
#include "platform/logged_path.h"
#include "platform/strings.h"
#include "ui/grid.h"
#include "ui/inputs.h"
#include "ui/questions.h"

namespace zol::dialogs {
namespace {

// `kLogged`, `kPlace` and `kPicker` also index `KindTexts::headers`, and `kColumns` is their
// count, so a new column goes before it and needs a header for both kinds.
enum Column { kLogged, kPlace, kPicker, kColumns };

// What differs between the two kinds of dialog: its code, its help context, its column headers and
// the message for a place that does not exist.
struct KindTexts {
  const char* code;
  int help;
  Text headers[kColumns];
  Text missing;
};

constexpr KindTexts kSources{
    "XXF052",
    1052,
    {Text::XXF052_grd_XX001_Cap, Text::XXF052_grd_XX002_Cap, Text::XXF052_grd_XX003_Cap},
    Text::XXF050_msgModulNotExist};
constexpr KindTexts kProjects{
    "XXF050",
    1050,
    {Text::XXF050_grd_XX001_Cap, Text::XXF050_grd_XX002_Cap, Text::XXF050_grd_XX003_Cap},
    Text::XXF050_msgProjNotExist};

const KindTexts& TextsOf(LocateDialog::Kind kind) {
  return kind == LocateDialog::Kind::Sources ? kSources : kProjects;
}

/// The title of the file dialog names the kind of file.
Text PickerTitle(std::string_view extension) {
  static constexpr std::pair<std::string_view, Text> kTitles[]{
      {"PJX", Text::LocateProject_Cap}, {"VCX", Text::LocateClassLibrary_Cap},
      {"FRX", Text::LocateReport_Cap},  {"LBX", Text::LocateLabel_Cap},
      {"TSQL", Text::LocateScript_Cap}, {"SCX", Text::LocateForm_Cap},
      {"PRG", Text::LocateProgram_Cap}};
  // The comparison ignores case, so "scx" and "SCX" give the same title. An extension that is not
  // listed, or is empty, falls through to the general one.
  for (const auto& [known, title] : kTitles) {
    if (platform::EqualsIgnoringCase(known, extension)) return title;
  }
  return Text::LocateOther_Cap;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

/// The rows of the dialog: the logged path and the place found.
class LostFileModel : public QAbstractTableModel {
 public:
  LostFileModel(const ui::Desktop& desktop, LocateDialog::Kind kind,
                std::span<core::LostFile> files)
      : desktop_(desktop), kind_(kind), files_(files) {}

  // Tells the view to redraw a row after its file was changed from outside the model. The picker
  // column shows no data and is left out.
  void Changed(int row) { Q_EMIT dataChanged(index(row, kLogged), index(row, kPlace)); }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  Qt::ItemFlags flags(const QModelIndex& cell) const override {
    // The logged path is "edited" only so that a part of it can be selected.
    const Qt::ItemFlags editable = cell.column() == kPicker ? Qt::NoItemFlags : Qt::ItemIsEditable;
    return QAbstractTableModel::flags(cell) | editable;
  }
  QVariant data(const QModelIndex& cell, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const core::LostFile& file = files_[cell.row()];
    if (cell.column() == kLogged) return ui::ToQt(file.name);
    if (cell.column() == kPlace) return ui::PathToQt(file.located);
    // The picker column has no text, as a button lies over each of its cells.
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return desktop_.Say(TextsOf(kind_).headers[section]);
  }

 private:
  const ui::Desktop& desktop_;
  const LocateDialog::Kind kind_;
  const std::span<core::LostFile> files_;
};

/// A read-only box in which a beginning of the logged path can be selected for Map.
class LocateDialog::LoggedDelegate : public QStyledItemDelegate {
 public:
  // The dialog is the parent and so the owner, because a view does not take over its delegates.
  explicit LoggedDelegate(LocateDialog& dialog) : QStyledItemDelegate(&dialog), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* box = new ui::TextBox(parent);
    box->setReadOnly(true);
    dialog_.active_column_ = kLogged;
    // A new box starts without a beginning, so one selected earlier in another row cannot be used
    // by mistake.
    dialog_.prefix_.clear();
    // The view selects the whole text as it opens the box, which says nothing of a beginning. The
    // box forgets its selection as it loses the focus, but the dialog keeps it.
    connect(box, &QLineEdit::selectionChanged, &dialog_, [box, &dialog = dialog_] {
      // Changes without the focus are ignored, which is what keeps `prefix_` when the user goes on
      // to the Map button.
      if (!box->hasFocus()) return;
      const bool whole = box->selectionLength() == box->text().size();
      dialog.prefix_ = whole ? QString() : box->selectedText();
    });
    return box;
  }
  // Writes nothing, so that closing the box cannot alter the logged path.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 private:
  LocateDialog& dialog_;
};

/// A place typed in, or picked from those where the file was found before.
class LocateDialog::PlaceDelegate : public QStyledItemDelegate {
 public:
  explicit PlaceDelegate(LocateDialog& dialog) : QStyledItemDelegate(&dialog), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& cell) const override {
    auto* box = new ui::ComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& place :
         core::RestoreLostFile(dialog_.desktop().settings(), dialog_.FileNameOf(cell.row()))) {
      box->addItem(ui::ToQt(place));
    }
    dialog_.active_column_ = kPlace;
    // A pasted place is offered at once, listed or not.
    connect(box, &QComboBox::editTextChanged, box, [box](const QString& text) {
      const QString pasted = QApplication::clipboard()->text().trimmed();
      // An empty clipboard is ruled out first, since it would otherwise match a box that was just
      // emptied and add a blank item.
      if (!pasted.isEmpty() && text.trimmed() == pasted) box->addItem(pasted);
    });
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& cell) const override {
    // Sets the text whether or not it is among the remembered places, which an editable combo box
    // allows.
    static_cast<QComboBox*>(editor)->setCurrentText(cell.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& cell) const override {
    // An emptied cell keeps the place that the row had.
    QString text = static_cast<QComboBox*>(editor)->currentText().trimmed();
    if (text.isEmpty()) text = cell.data(Qt::EditRole).toString().trimmed();
    // The place is not checked here; one that does not exist can stand in the cell until `Accept`
    // refuses it.
    if (!text.isEmpty()) dialog_.Settle(cell.row(), ui::ToPath(text));
  }

 private:
  LocateDialog& dialog_;
};

Qt::WindowFlags LocateDialog::frame_flags() const {
  return Dialog::frame_flags() | Qt::WindowMinMaxButtonsHint;
}

LocateDialog::LocateDialog(ui::Desktop& desktop, Kind kind, std::span<core::LostFile> files)
    : Dialog(desktop, TextsOf(kind).code),
      kind_(kind),
      files_(files),
      model_(new LostFileModel(desktop, kind, files)),
      grid_(New<ui::Grid>(kind == Kind::Sources ? "grdModules" : "grdProj")),
      folder_(New<ui::TextBox>("txtFolder")) {
  ui::SetHelpContext(this, TextsOf(kind).help);
  // The view does not own its model, so the dialog is made its parent.
  model_->setParent(this);
  grid_->setModel(model_);
  grid_->setItemDelegateForColumn(kLogged, new LoggedDelegate(*this));
  grid_->setItemDelegateForColumn(kPlace, new PlaceDelegate(*this));
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setSectionsMovable(false);
  // Logged paths are long, and a place found is longer.
  grid_->horizontalHeader()->setSectionResizeMode(kPlace, QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionResizeMode(kPicker, QHeaderView::Fixed);
  grid_->setColumnWidth(kLogged, Scaled(240));
  grid_->setColumnWidth(kPicker, Scaled(22));
  grid_->horizontalHeader()->setStretchLastSection(false);
  grid_->setMinimumSize(Scaled(600), Scaled(180));
  // The rows are fixed by the caller's list, so one button for each, made once, is enough.
  for (int row = 0; row < model_->rowCount({}); ++row) AddPicker(row);
  if (kind == Kind::Sources) folder_->setMaxLength(255);

  auto* folder_button = ui::NewPicker("cmdFolder", folder_, [this](const Path& start) {
    return ui::AskFolder(this->desktop(), Caption("lblFolder").remove('&'), start);
  });
  auto* map = NewCaptioned<QPushButton>("cmdMap");
  connect(map, &QPushButton::clicked, this, &LocateDialog::Map);

  auto* layout = new QGridLayout(this);
  layout->addWidget(grid_, 0, 0, 1, 4);
  layout->addWidget(NewLabel("lblFolder", folder_), 1, 0);
  layout->addWidget(folder_, 1, 1);
  layout->addWidget(folder_button, 1, 2);
  layout->addWidget(map, 1, 3);
  layout->addWidget(NewButtons(), 2, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(0, 1);
  grid_->setFocus();
  grid_->setCurrentIndex(model_->index(0, kPlace));
}

// Looks for the rows' files under the folder entered. With a beginning selected in a logged path,
// only rows that start with it are tried, and it is cut off; otherwise a common length is cut from
// all of them. Rows whose file is not found keep the place they had.
void LocateDialog::Map() {
  const QString folder_text = folder_->text().trimmed();
  if (folder_text.isEmpty()) return;
  const Path folder = ui::ToPath(folder_text);
  const int current = grid_->currentIndex().row();
  // A selected beginning counts only while the logged column was the last one worked in; editing a
  // place or using a picker button goes back to the common length.
  const bool by_prefix = active_column_ == kLogged && !prefix_.isEmpty();
  const std::string prefix = prefix_.toStdString();

  // The logged paths lose as much of their beginning as the shortest folder of them has.
  size_t shared = std::string::npos;
  if (!by_prefix) {
    for (const core::LostFile& file : files_) {
      const auto last = std::ranges::find_if(file.name.rbegin(), file.name.rend(), IsSeparator);
      if (last == file.name.rend()) continue;
      // Counted from the end, this is the index of the last separator. "C:\app\forms\a.scx" gives
      // 12 and "C:\app\main.prg" gives 6, so `shared` becomes 6.
      shared = std::min(shared, static_cast<size_t>(file.name.rend() - last - 1));
    }
  }

  platform::PathResolver resolver(folder, services().code_page);
  for (int row = 0; row < std::ssize(files_); ++row) {
    const std::string& name = files_[row].name;
    std::string_view tail = name;
    if (by_prefix) {
      if (!platform::StartsWithIgnoringCase(name, prefix)) continue;
      tail.remove_prefix(prefix.size());
    } else if (std::ranges::any_of(name, IsSeparator)) {
      // One more than `shared` takes the separator too: with 6, "forms\a.scx" and "main.prg"
      // remain. The sum cannot overflow, because a name with a separator has already brought
      // `shared` below `npos`. A bare file name skips this and is looked for whole.
      tail.remove_prefix(std::min(shared + 1, name.size()));
    }
    while (!tail.empty() && IsSeparator(tail.front())) tail.remove_prefix(1);
    // Nothing is left to look for when the selected beginning was the whole name or all but its
    // separators.
    if (tail.empty()) continue;
    const auto found =
        resolver.Find(platform::LoggedPath(services().code_page.Encode(std::string(tail))));
    if (found) Settle(row, *found);
  }
  // The row was noted before the search and is made current again; it is -1 when there was none.
  if (current >= 0 && current < model_->rowCount({}))
    grid_->setCurrentIndex(model_->index(current, grid_->currentIndex().column()));
}

void LocateDialog::Accept() {
  // Leaving the cell makes the view commit its open editor, which runs
  // `PlaceDelegate::setModelData` and so `Settle`. It must come before the loop, which would
  // otherwise check the old place.
  grid_->setCurrentIndex({});  // What is being typed counts.
  for (int row = 0; row < std::ssize(files_); ++row) {
    const Path& place = files_[row].located;
    // A file may stay without a place; only those that have one are checked.
    if (place.empty()) continue;
    // The first place that does not exist stops the loop and keeps the dialog open on its row.
    // Rows before it have already been remembered.
    if (!platform::FileExists(place)) {
      ui::ShowMessage(this, core::MessageKind::Failure,
                      Say(TextsOf(kind_).missing, {{"%s", place.native()}}));
      grid_->setFocus();
      grid_->setCurrentIndex(model_->index(row, kPlace));
      return;
    }
    // This also covers places that were in the list from the start and never went through
    // `Settle`.
    core::AddLostFile(desktop().settings(), FileNameOf(row), place.native());
  }
  Dialog::Accept();
}

// Writes through the span into the caller's list at once, so a place settled here stays there even
// if the dialog is cancelled afterwards.
void LocateDialog::Settle(int row, const Path& place) {
  files_[row].located = place;
  core::AddLostFile(desktop().settings(), FileNameOf(row), place.native());
  model_->Changed(row);
}

void LocateDialog::AddPicker(int row) {
  auto* button = new QToolButton;
  button->setText("...");
  button->setFocusPolicy(Qt::StrongFocus);
  connect(button, &QToolButton::clicked, this, [this, row] {
    // Stops `Map` from using a beginning that was selected before the button was pressed.
    active_column_ = kPicker;
    PickFile(row);
  });
  // The view takes over the button and deletes it.
  grid_->setIndexWidget(model_->index(row, kPicker), button);
}

void LocateDialog::PickFile(int row) {
  const platform::LoggedPath logged(files_[row].name);
  // Projects are asked for as "PJX" whatever the logged name ends in; for sources its own
  // extension decides the title and the filter.
  const std::string extension =
      kind_ == Kind::Projects ? "PJX" : platform::ToUpper(logged.Extension());
  ui::FileQuestion question{
      Say(PickerTitle(extension), {{"%File%", std::string(logged.FileName())}}),
      files_[row].located.empty() ? Path() : platform::FolderOf(files_[row].located),
      {}};
  // Without an extension there is no filter at all; "SCX" gives the pattern "*.scx".
  if (!extension.empty()) {
    const QString pattern = "*." + ui::ToQt(extension).toLower();
    question.filters.push_back({pattern, pattern});
  }
  const std::optional<Path> chosen = ui::AskFileToOpen(desktop(), question);
  // A cancelled question and the place already there both leave the row alone.
  if (chosen && *chosen != files_[row].located) Settle(row, *chosen);
}

// The bare file name is the key under which places are remembered and looked up, so files of the
// same name in different logged folders share their places.
std::string LocateDialog::FileNameOf(int row) const {
  return std::string(platform::LoggedPath(files_[row].name).FileName());
}

}  // namespace zol::dialogs
