/*
 * Turns a column, a text and a scope into a compiled filter condition. The constructor fills the
 * controls from the caller's entries, and `Accept` writes them back before it compiles the text
 * against the columns of the line grids. On success the condition is kept for `condition()` and
 * the dialog is accepted; otherwise the error is shown and the dialog closes without a condition.
 */
#include "dialogs/expression_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "filter/filter.h"
#include "queries/snapshot.h"
#include "ui/inputs.h"
#include "ui/questions.h"

namespace zol::dialogs {

using queries::kGridColumns;

ExpressionDialog::ExpressionDialog(ui::Desktop& desktop, const QString& title,
                                   ExpressionEntries& entries)
    : Dialog(desktop, "XXF200"),
      entries_(entries),
      column_(New<ui::ComboBox>("cboField")),
      source_(New<ui::TextBox>("txtExpression")),
      scope_(New<ui::ComboBox>("cboScope")) {
  setWindowTitle(title);
  ui::SetHelpContext(this, 1200);
  for (const queries::GridColumn& column : kGridColumns) column_->addItem(Say(column.caption));
  column_->setCurrentIndex(entries.column);
  source_->setText(entries.source);
  source_->selectAll();
  source_->setMinimumWidth(Scaled(280));
  scope_->addItems({Say(Text::XXF200_SRMP), Say(Text::XXF200_ARMP)});
  scope_->setCurrentIndex(entries.scope);

  auto* layout = new QGridLayout(this);
  layout->addWidget(column_, 0, 0);
  layout->addWidget(source_, 0, 1);
  layout->addWidget(NewLabel("lblScope", scope_), 1, 0, Qt::AlignRight);
  layout->addWidget(scope_, 1, 1);
  layout->addWidget(NewButtons(), 3, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
  source_->setFocus();
}

void ExpressionDialog::Accept() {
  // Stored before compiling, so that a text that fails is still there when a dialog is next opened
  // on the same entries.
  entries_ = {column_->currentIndex(), source_->text(), scope_->currentIndex()};
  std::vector<filter::Column> columns;
  columns.reserve(std::size(kGridColumns));
  for (const queries::GridColumn& column : kGridColumns) {
    columns.push_back({std::string(column.name),
                       column.type == 'C' ? filter::Type::Character : filter::Type::Numeric});
  }
  // `columns` and the combo box's items both follow the order of `kGridColumns`, so the entered
  // index means the same column in all three.
  const auto [condition, error] =
      filter::CompileFilter(entries_.source.toStdString(), columns[entries_.column].name, columns);
  condition_ = condition;
  if (condition_) return Dialog::Accept();

  const std::string text = services().texts.ReadString(static_cast<Text>(error.text_id()));
  ui::ShowMessage(this, core::MessageKind::Failure, ui::ToQt(error.GetErrorMessage(text)));
  Close();
}

}  // namespace zol::dialogs
