/*
 * Works on the list widget alone until OK is pressed: the constructor fills it, Remove takes rows
 * off, and Accept writes the remaining paths back and notes the selected ones. Without Accept the
 * caller's vector stays as it was.
 */
#include "dialogs/recent_files_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zol::dialogs {
namespace {

constexpr int kPathRole = Qt::UserRole;

std::string PathOf(const QListWidgetItem& item) {
  return item.data(kPathRole).toString().toStdString();
}

}  // namespace

RecentFilesDialog::RecentFilesDialog(ui::Desktop& desktop, std::vector<std::string>& recent_files)
    : Dialog(desktop, "XXF022"), recent_files_(recent_files), list_(New<QListWidget>("lstFiles")) {
  ui::SetHelpContext(this, 1022);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setMinimumWidth(Scaled(420));
  for (const std::string& file : recent_files) {
    auto* item = new QListWidgetItem(desktop.Picture(platform::FileExists(file) ? "flok" : "flcl"),
                                     ui::ToQt(file), list_);
    item->setData(kPathRole, ui::ToQt(file));
  }
  list_->setCurrentRow(0);

  auto* buttons = new QHBoxLayout;
  const auto add_remover = [&](size_t index, const char* name, const char* picture, Text tip,
                               std::function<bool(int)> drop) {
    auto* button = New<QToolButton>(name);
    button->setIcon(desktop.Picture(picture));
    button->setToolTip(Say(tip));
    button->setStatusTip(Say(tip));
    connect(button, &QToolButton::clicked, this, [this, drop = std::move(drop)] { Remove(drop); });
    buttons->addWidget(button);
    removers_[index] = button;
  };
  add_remover(0, "cmdDele", "delete", Text::XXF020_Dele_TTT,
              [this](int row) { return list_->item(row)->isSelected(); });
  // Existence is tested again at the click, so the result can differ from the picture chosen when
  // the dialog opened.
  add_remover(1, "cmdDeleF", "delecl", Text::XXF020_DeleF_TTT,
              [this](int row) { return !platform::FileExists(PathOf(*list_->item(row))); });
  buttons->addStretch(1);
  // Both slots of removers_ have to be filled by now, since EnableButtons uses them without a null
  // test.
  EnableButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  layout->addWidget(NewButtons());
  list_->setFocus();
}

void RecentFilesDialog::Remove(const std::function<bool(int row)>& drop) {
  const int current = list_->currentRow();
  // Goes from the bottom up, so that a removal does not renumber rows still to be tested. Upwards,
  // taking row 1 would move row 2 into its place and skip it. takeItem gives up ownership, hence
  // the delete.
  for (int row = list_->count() - 1; row >= 0; --row) {
    if (drop(row)) delete list_->takeItem(row);
  }
  // With 5 rows and row 4 current, removing two leaves 3, and row 2 becomes current. An emptied
  // list gets -1, no current row.
  if (current >= list_->count()) list_->setCurrentRow(list_->count() - 1);
  EnableButtons();
}

void RecentFilesDialog::EnableButtons() {
  for (QAbstractButton* button : removers_) button->setEnabled(list_->count() > 0);
}

void RecentFilesDialog::Accept() {
  recent_files_.clear();
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem& item = *list_->item(row);
    recent_files_.push_back(PathOf(item));
    if (item.isSelected()) chosen_.push_back(PathOf(item));
  }
  Dialog::Accept();
}

}  // namespace zol::dialogs
