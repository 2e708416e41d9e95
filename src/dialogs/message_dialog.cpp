/*
 * Fills the boxes of a mail form from an Email and, on OK, writes them back into the same object,
 * which is held by reference and must outlast the dialog. The constructor joins the recipients of
 * a kind into one text per box and disables what the engine's abilities rule out. Accept splits
 * those texts again and rebuilds the recipient list from them. Until then the Email is unchanged.
 */
#include "dialogs/message_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "platform/strings.h"
#include "ui/inputs.h"

namespace zol::dialogs {
namespace {

using reports::RecipientKind;

/// The addresses of one kind, as the box shows them.
QString AddressesOf(const reports::Email& email, RecipientKind kind) {
  QStringList addresses;
  for (const reports::Recipient& recipient : email.recipients) {
    if (recipient.kind == kind) addresses << QString::fromStdString(recipient.address);
  }
  return addresses.join(", ");
}

/// A box may hold several addresses, parted by commas or semicolons.
void AddRecipients(std::vector<reports::Recipient>& recipients, const QString& box,
                   RecipientKind kind) {
  // Semicolons become commas first, so one split serves both. "a;b, ,c" gives a, b, a blank and c;
  // the blank is trimmed to nothing and dropped. An empty box adds no recipient.
  const std::string text = platform::ReplaceAll(box.toStdString(), ";", ",");
  for (const std::string_view part : platform::Split(text, ',')) {
    const std::string address(platform::Trim(part));
    if (!address.empty()) recipients.push_back({address, address, kind});
  }
}

}  // namespace

MessageDialog::MessageDialog(ui::Desktop& desktop, const reports::EmailAbilities& abilities,
                             reports::Email& email)
    : Dialog(desktop, "XXF120"),
      email_(email),
      to_(New<ui::TextBox>("txtRCP")),
      copy_(New<ui::TextBox>("txtCC")),
      blind_copy_(New<ui::TextBox>("txtBCC")),
      subject_(New<ui::TextBox>("txtSubject")),
      body_(New<ui::EditBox>("edtBody")),
      transport_(New<ui::ComboBox>("cboEngine")) {
  for (QLineEdit* box : {to_, copy_, blind_copy_, subject_})
    box->setMaxLength(reports::kLongestEntry);
  to_->setText(AddressesOf(email, RecipientKind::To));
  copy_->setText(AddressesOf(email, RecipientKind::Copy));
  blind_copy_->setText(AddressesOf(email, RecipientKind::BlindCopy));
  subject_->setText(QString::fromStdString(email.subject));
  body_->setPlainText(QString::fromStdString(email.body));
  transport_->addItem("SMTP", int(reports::MailTransport::Smtp));
  transport_->addItem(Caption("valDesktop"), int(reports::MailTransport::Desktop));
  // Uses the enum value as the index, so the items must be added in the order of MailTransport's
  // values.
  transport_->setCurrentIndex(int(email.transport));

  copy_->setEnabled(abilities.copy);
  blind_copy_->setEnabled(abilities.blind_copy);
  body_->setEnabled(abilities.body);
  transport_->setEnabled(abilities.transport);
  // Without a choice of transport the message's own is overruled: desktop if the engine has that
  // and no SMTP, otherwise SMTP, even when it reports neither.
  if (!abilities.transport) {
    const bool desktop_only = !abilities.smtp && abilities.desktop;
    transport_->setCurrentIndex(
        int(desktop_only ? reports::MailTransport::Desktop : reports::MailTransport::Smtp));
  }

  auto* grid = new QGridLayout(this);
  int row = 0;
  for (QWidget* box : std::initializer_list<QWidget*>{to_, copy_, blind_copy_, subject_}) {
    // The label's name comes from the box's: txtCC gives lblCC.
    grid->addWidget(NewLabel((box->objectName().replace("txt", "lbl")).toLatin1().constData(), box),
                    row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(body_, row++, 0, 1, 2);
  grid->addWidget(NewLabel("lblEngine", transport_), row, 0);
  grid->addWidget(transport_, row++, 1, Qt::AlignLeft);
  grid->addWidget(NewButtons(), row, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  to_->setMinimumWidth(Scaled(320));
  to_->setFocus();
}

void MessageDialog::Accept() {
  email_.subject = subject_->text().toStdString();
  email_.body = body_->toPlainText().toStdString();
  // The transport that the engine forces is the one that the mail goes by.
  email_.transport = static_cast<reports::MailTransport>(transport_->currentData().toInt());
  // Emptied first, or the old recipients would appear twice. A disabled box still holds the text
  // it was filled with, so its addresses are kept.
  email_.recipients.clear();
  AddRecipients(email_.recipients, to_->text(), RecipientKind::To);
  AddRecipients(email_.recipients, copy_->text(), RecipientKind::Copy);
  AddRecipients(email_.recipients, blind_copy_->text(), RecipientKind::BlindCopy);
  Dialog::Accept();
}

}  // namespace zol::dialogs
