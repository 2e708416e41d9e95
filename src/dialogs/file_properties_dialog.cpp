/*
 * Shows the stored files of a profile in a grid and edits two settings for its next save: the pack
 * utility and which optional groups are saved. The constructor copies the current settings into
 * the controls, and the group items carry their own choice while the dialog is open. Only `Accept`
 * writes back to the profile, so cancelling leaves it as it was. `Accept` also compares old and
 * new values, because the profile is marked as changed only when one of them differs.
 */
#include "dialogs/file_properties_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "dialogs/pack_utility_combo.h"
#include "ui/grid.h"
#include "ui/inputs.h"

namespace zol::dialogs {
namespace {

using profile::StoredFile;
using profile::TableId;

// Each item of the group list carries these two in column 0: the choice made so far, and the table
// it is for, as an int.
constexpr int kSaveRole = Qt::UserRole;
constexpr int kTableRole = Qt::UserRole + 1;

/// A size in bytes, blank when there is none.
QStandardItem* Number(std::uint64_t bytes) {
  auto* item = new QStandardItem(bytes == 0 ? QString() : QString::number(bytes));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

FilePropertiesDialog::FilePropertiesDialog(ui::Desktop& desktop, profile::Profile& profile)
    : Dialog(desktop, "XXF060"),
      profile_(profile),
      pack_utility_(New<PackUtilityCombo>("cboPack", *this, services().pack_utilities,
                                          PackUtilityCombo::Items{.none = true, .zip = true})),
      groups_(New<QTreeWidget>("lstUserSave")) {
  ui::SetHelpContext(this, 1060);
  auto* version = New<ui::TextBox>("txtVersion");
  version->setReadOnly(true);
  version->setText(ui::ToQt(profile.version));
  pack_utility_->SetValue(profile.pack_client);

  groups_->setHeaderHidden(true);
  groups_->setRootIsDecorated(false);
  groups_->setColumnCount(2);
  for (const StoredFile& stored : profile.files) {
    // Only the main file of a group stands for it here, and a necessary one leaves nothing to
    // choose.
    if (!stored.main || stored.necessary) continue;
    auto* item = new QTreeWidgetItem(groups_);
    // The part of the key before its first point, or the whole key when it has none, since
    // `substr` then runs to the end.
    item->setText(0, ui::ToQt(stored.key.substr(0, stored.key.find('.'))));
    item->setText(1, Say(profile::CaptionOf(stored.group)));
    item->setData(0, kTableRole, static_cast<int>(stored.group));
    ShowChoice(*item, stored.may_save);
  }
  groups_->resizeColumnToContents(0);
  groups_->setMaximumHeight(groups_->sizeHintForRow(0) * (groups_->topLevelItemCount() + 1));
  // Activating an item flips the choice held in the item alone.
  connect(groups_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ShowChoice(*item, !item->data(0, kSaveRole).toBool()); });
  // A first save takes these from the options.
  pack_utility_->setEnabled(!profile.new_file);
  groups_->setEnabled(!profile.new_file);

  auto* layout = new QGridLayout(this);
  layout->addWidget(NewLabel("lblVersion", version), 0, 0);
  layout->addWidget(version, 0, 1);
  layout->addWidget(NewLabel("lblPack", pack_utility_), 1, 0);
  layout->addWidget(pack_utility_, 1, 1, Qt::AlignLeft);
  layout->addWidget(NewLabel("lblUserSave", groups_), 2, 0, 1, 2);
  layout->addWidget(groups_, 3, 0, 1, 2);
  layout->addWidget(NewFileGrid(), 4, 0, 1, 2);
  layout->addWidget(NewButtons(), 5, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(4, 1);
}

QWidget* FilePropertiesDialog::NewFileGrid() {
  // The dialog owns the model, since a view does not take over the one it is given.
  auto* model = new QStandardItemModel(this);
  model->setHorizontalHeaderLabels(
      {Say(Text::XXF060_grd_XX004_Cap), Say(Text::XXF060_grd_XX000_Cap),
       Say(Text::XXF060_grd_XX001_Cap), Say(Text::XXF060_grd_XX002_Cap),
       Say(Text::XXF060_grd_XX003_Cap), Say(Text::XXF060_grd_XX006_Cap)});
  // What the file that was last opened or saved holds; a profile never saved holds nothing.
  for (const StoredFile& stored : profile_.files) {
    if (!stored.saved) continue;
    // An empty file is left out, as the percentage divides by the size. For 1000 bytes packed into
    // 250 the saving is 100 - 25 = 75.
    const bool packed = stored.packed && stored.size > 0;
    const double percent =
        packed ? 100 - static_cast<double>(stored.packed_size) / stored.size * 100 : 0;
    // A saving of zero is left blank, so a file that is not packed and one that packing did not
    // shrink look the same in this column.
    auto* saving = new QStandardItem(percent == 0 ? QString() : ui::FormatNumber(percent, 4));
    saving->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model->appendRow({new QStandardItem(ui::ToQt(stored.key)),
                      new QStandardItem(stored.main ? Say(profile::CaptionOf(stored.group)) : ""),
                      Number(stored.size),
                      new QStandardItem(Say(stored.packed ? Text::XXF060_Yes : Text::XXF060_No)),
                      Number(stored.packed_size), saving});
  }
  auto* grid = New<ui::Grid>("grdMain");
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setShowGrid(false);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionsMovable(false);
  // Starts with the scroll bar and the frame; the loop adds the final width of each column, so
  // that at the minimum size they all fit without scrolling sideways.
  int width = grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
  for (int column = 0; column < model->columnCount(); ++column) {
    // Fitting leaves a grid without rows alone, so its headers must fit from the start.
    grid->setColumnWidth(column, std::max(Scaled(column == 1 ? 200 : 70),
                                          grid->horizontalHeader()->sectionSizeHint(column)));
    grid->AutoFit(column, ui::Grid::Rows::All);
    width += grid->columnWidth(column);
  }
  grid->setMinimumSize(width, Scaled(240));
  if (model->rowCount() > 0) grid->setCurrentIndex(model->index(0, 0));
  return grid;
}

// Sets the role and the icon together, because `Accept` reads the one while the user sees the
// other.
void FilePropertiesDialog::ShowChoice(QTreeWidgetItem& item, bool save) {
  item.setData(0, kSaveRole, save);
  item.setIcon(0, desktop().Picture(save ? "fileyes" : "fileno"));
}

void FilePropertiesDialog::Accept() {
  const std::string pack_client = pack_utility_->value();
  // Compared before the assignment below, which makes the two equal.
  bool changed = pack_client != profile_.pack_client;
  profile_.pack_client = pack_client;
  for (int row = 0; row < groups_->topLevelItemCount(); ++row) {
    const QTreeWidgetItem& item = *groups_->topLevelItem(row);
    const auto table = static_cast<TableId>(item.data(0, kTableRole).toInt());
    const bool save = item.data(0, kSaveRole).toBool();
    // The old value must be read before `SetSave` replaces it, and `|=` keeps a change that an
    // earlier row found.
    changed |= save != profile_.files.Main(table).may_save;
    profile_.files.SetSave(table, save);
  }
  // A choice only reaches the file through a save, which an unchanged profile would not make.
  if (changed) {
    profile_.changed = true;
    desktop().actions().SetFlags();
  }
  Dialog::Accept();
}

}  // namespace zol::dialogs
