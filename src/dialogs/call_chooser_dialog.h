#pragma once

#include <span>

#include "queries/calls.h"
#include "ui/dialog.h"

class QComboBox;
class QLineEdit;

namespace zol::dialogs {

/// How lists of callers and callees name a method. The top level, which has no name, is an event.
QString NameOfMethod(const ui::Desktop& desktop, const profile::Profile& profile,
                     profile::MethodId method);

/// Asks which of the calls that a line made is to be entered.
class CallChooserDialog : public ui::Dialog {
 public:
  /// There is at least one callee, and each has a call. They must outlast the dialog.
  CallChooserDialog(ui::Desktop& desktop, const profile::Profile& profile,
                    std::span<const queries::Callee> callees);

  /// After `Exec` gave true.
  const queries::Call& chosen() const;

  /// A border to size it by, and no title.
  Qt::WindowFlags frame_flags() const override;

 private:
  class CallGrid;

  void ShowCalls();

  const std::span<const queries::Callee> callees_;
  QComboBox* callee_;
  CallGrid* calls_;
  QLineEdit* sum_;
};

}  // namespace zol::dialogs
