#pragma once

#include "reports/engines.h"
#include "ui/dialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zol::dialogs {

/// The mail server, for plain access and for access with a login. The password is shown masked
/// and kept only in the job.
class SmtpDialog : public ui::Dialog {
 public:
  SmtpDialog(ui::Desktop& desktop, const reports::EmailAbilities& abilities, reports::Email& email);

 private:
  void Accept() override;

  reports::Email& email_;
  QRadioButton* normal_;
  QRadioButton* login_;
  QLineEdit* host_;
  QLineEdit* port_;
  QLineEdit* timeout_;
  QLineEdit* login_host_;
  QLineEdit* login_port_;
  QLineEdit* login_timeout_;
  QComboBox* method_;
  QLineEdit* user_;
  QLineEdit* password_;
};

}  // namespace zol::dialogs
