/*
 * Lists the titles it is given and keeps the row accepted, by OK or by activating an entry, as a
 * position in that list.
 */
#include "dialogs/window_list_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace zol::dialogs {

WindowListDialog::WindowListDialog(ui::Desktop& desktop, const std::vector<QString>& titles)
    : Dialog(desktop, "XXF020"), list_(New<QListWidget>("lstFiles")) {
  ui::SetHelpContext(this, 1020);
  // Every title gets a row, in the order given, as the row number is the answer.
  for (const QString& title : titles) list_->addItem(ui::WithoutAccessKey(title));
  list_->setCurrentRow(0);
  list_->setMinimumWidth(Scaled(371));
  connect(list_, &QListWidget::itemActivated, this, &WindowListDialog::Accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(NewButtons());
  list_->setFocus();
}

void WindowListDialog::Accept() {
  // With no titles there is no current row, and `chosen_` stays empty.
  if (list_->currentRow() >= 0) chosen_ = list_->currentRow();
  Dialog::Accept();
}

}  // namespace zol::dialogs
