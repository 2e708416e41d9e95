/*
 * Shows the mail settings of a job and takes them back on OK. The constructor fills the controls
 * from the `Email` it is given, disables what the abilities rule out and then lays out the groups.
 * `Accept` writes the controls back to that same `Email`, which is held by reference and so has to
 * outlive the dialog. Until then nothing in the job changes.
 */
#include "dialogs/smtp_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>

#include "ui/inputs.h"

namespace zol::dialogs {
SmtpDialog::SmtpDialog(ui::Desktop& desktop, const reports::EmailAbilities& abilities,
                       reports::Email& email)
    : Dialog(desktop, "XXF130"),
      email_(email),
      normal_(NewCaptioned<QRadioButton>("optNormal")),
      login_(NewCaptioned<QRadioButton>("optAuthorized")),
      host_(New<ui::TextBox>("txtSMTP")),
      port_(New<ui::TextBox>("txtSMTPPort")),
      timeout_(New<ui::TextBox>("txtSMTPTimeout")),
      login_host_(New<ui::TextBox>("txtSMTPA")),
      login_port_(New<ui::TextBox>("txtSMTPAPort")),
      login_timeout_(New<ui::TextBox>("txtSMTPATimeout")),
      method_(New<ui::ComboBox>("cboSMTPAMethod")),
      user_(New<ui::TextBox>("txtSMTPAUID")),
      password_(New<ui::TextBox>("txtSMTPAPWD")) {
  for (QLineEdit* box : {host_, login_host_, user_, password_})
    box->setMaxLength(reports::kLongestEntry);
  // Each validator belongs to its box and goes with it. It restrains typing only, and a box can
  // still be left empty, which `Accept` reads as 0.
  for (QLineEdit* box : {port_, timeout_, login_port_, login_timeout_}) {
    box->setValidator(new QIntValidator(0, 99999, box));
  }
  // The key of a status tip is built from the control's name: `txtSMTPPort` looks up
  // `txtSMTPPort_Status`. Renaming a control therefore needs its captions renamed too.
  for (QWidget* box : std::initializer_list<QWidget*>{host_, login_host_, user_, password_, port_,
                                                      login_port_, login_timeout_, method_}) {
    box->setStatusTip(Caption(box->objectName().toStdString() + "_Status"));
  }
  password_->setEchoMode(QLineEdit::Password);
  method_->addItems({"md5", "auth", "plain"});

  (email.authorization == reports::Authorization::Login ? login_ : normal_)->setChecked(true);
  host_->setText(QString::fromStdString(email.host));
  port_->setText(QString::number(email.port));
  timeout_->setText(QString::number(email.timeout));
  login_host_->setText(QString::fromStdString(email.login_host));
  login_port_->setText(QString::number(email.login_port));
  login_timeout_->setText(QString::number(email.login_timeout));
  // `findText` gives -1 for a method that is not in the list. That becomes 0, so "md5" is shown
  // and is what OK stores.
  method_->setCurrentIndex(
      std::max(0, method_->findText(QString::fromStdString(email.login_method))));
  user_->setText(QString::fromStdString(email.user));
  password_->setText(QString::fromStdString(email.password));

  // Disabling a control leaves its value in place, and `Accept` reads it all the same, so settings
  // that cannot be edited here come back from their controls too.
  const bool login = abilities.login;
  normal_->setEnabled(login);
  login_->setEnabled(login);
  timeout_->setEnabled(abilities.timeout);
  for (QWidget* box : std::initializer_list<QWidget*>{login_host_, login_port_, user_, password_}) {
    box->setEnabled(login);
  }
  login_timeout_->setEnabled(login && abilities.timeout);
  method_->setEnabled(login && abilities.login_method);

  // Label names follow from control names by swapping the three-letter prefix: `cboSMTPAMethod` is
  // labelled by `lblSMTPAMethod`. A name shorter than three letters would make `substr` throw.
  const auto group = [this](const char* name, std::initializer_list<QWidget*> boxes) {
    auto* frame = NewCaptioned<QGroupBox>(name);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (QWidget* box : boxes) {
      const std::string label = "lbl" + box->objectName().toStdString().substr(3);
      grid->addWidget(NewLabel(label.c_str(), box), row, 0);
      grid->addWidget(box, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    return frame;
  };
  // The two radio buttons stand directly in the dialog, outside the groups. Sharing one parent is
  // what makes them exclude each other.
  auto* layout = new QGridLayout(this);
  layout->addWidget(normal_, 0, 0);
  layout->addWidget(login_, 0, 1);
  layout->addWidget(group("fraNormal", {host_, port_, timeout_}), 1, 0, Qt::AlignTop);
  layout->addWidget(
      group("fraAuthorized", {login_host_, login_port_, login_timeout_, method_, user_, password_}),
      1, 1);
  layout->addWidget(NewButtons(), 2, 0, 1, 2);
  host_->setMinimumWidth(Scaled(180));
  login_host_->setMinimumWidth(Scaled(180));
}

// The hosts lose blanks at their ends, while user and password are stored exactly as typed. The
// job is filled before the base class closes the dialog.
void SmtpDialog::Accept() {
  email_.authorization =
      login_->isChecked() ? reports::Authorization::Login : reports::Authorization::Normal;
  email_.host = host_->text().trimmed().toStdString();
  email_.port = port_->text().toInt();
  email_.timeout = timeout_->text().toInt();
  email_.login_host = login_host_->text().trimmed().toStdString();
  email_.login_port = login_port_->text().toInt();
  email_.login_timeout = login_timeout_->text().toInt();
  email_.login_method = method_->currentText().toStdString();
  email_.user = user_->text().toStdString();
  email_.password = password_->text().toStdString();
  Dialog::Accept();
}

}  // namespace zol::dialogs
