#pragma once

#include <optional>
#include <vector>

#include "filter/expression.h"
#include "ui/dialog.h"

class QComboBox;
class QLineEdit;

namespace zol::dialogs {

/// What was entered when OK was last pressed, whether it was accepted or not.
struct ExpressionEntries {
  int column = 0;  ///< In `queries::kGridColumns`.
  QString source;
  int scope = 0;
};

/// Asks for a condition on one column of the line grids, in the filter language.
class ExpressionDialog : public ui::Dialog {
 public:
  /// It starts with `entries`, and keeps them up to date.
  ExpressionDialog(ui::Desktop& desktop, const QString& title, ExpressionEntries& entries);

  /// After `Exec` gave true. Its row has the columns of `queries::kGridColumns`.
  const filter::Expression& condition() const { return *condition_; }

 private:
  void Accept() override;

  ExpressionEntries& entries_;
  QComboBox* column_;
  QLineEdit* source_;
  QComboBox* scope_;
  std::optional<filter::Expression> condition_;
};

}  // namespace zol::dialogs
