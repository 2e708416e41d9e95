#pragma once

#include "reports/engines.h"
#include "ui/dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zol::dialogs {

/// The message that carries an exported report: recipients, subject, text and transport, within
/// what the engine can do. OK replaces the recipients with those in the boxes.
class MessageDialog : public ui::Dialog {
 public:
  MessageDialog(ui::Desktop& desktop, const reports::EmailAbilities& abilities,
                reports::Email& email);

 private:
  void Accept() override;

  reports::Email& email_;
  QLineEdit* to_;
  QLineEdit* copy_;
  QLineEdit* blind_copy_;
  QLineEdit* subject_;
  QPlainTextEdit* body_;
  QComboBox* transport_;
};

}  // namespace zol::dialogs
