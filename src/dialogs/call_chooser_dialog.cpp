/*
 * Lets the user pick a callee in a combo box and then one of its calls in a grid, with the sum of
 * their times below. A change of callee runs `ShowCalls`, which hands that callee's calls to the
 * grid's model and adds up their times; `chosen` later reads both current indexes back. The calls
 * are not copied on the way: the model holds a span into the caller's vectors, so these must stay
 * alive and unchanged while the dialog is in use.
 */
#include "dialogs/call_chooser_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "queries/hits.h"
#include "ui/grid.h"
#include "ui/inputs.h"

namespace zol::dialogs {
namespace {

/// The time and the ordinal of each call.
class CallModel : public QAbstractTableModel {
 public:
  explicit CallModel(const ui::Desktop& desktop) : desktop_(desktop) {}

  void Show(std::span<const queries::Call> calls) {
    beginResetModel();
    // The span is swapped between the two reset calls, since the number of rows may change with it
    // and the view must drop its old indexes.
    calls_ = calls;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(calls_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

  QVariant data(const QModelIndex& cell, int role) const override {
    if (role == Qt::TextAlignmentRole) return (Qt::AlignRight | Qt::AlignVCenter).toInt();
    if (role != Qt::DisplayRole) return {};
    if (cell.column() == 0) return ui::FormatTime(calls_[cell.row()].seconds);
    // Ordinals are padded with zeros to the width of the largest one: among 12 calls, the first
    // row shows "01".
    const qsizetype digits = QString::number(calls_.size()).size();
    return QString::number(cell.row() + 1).rightJustified(digits, '0');
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return desktop_.Say(section == 0 ? Text::XXF080_grd_XX100_Cap : Text::XXF000_lsvCol5);
  }

 private:
  const ui::Desktop& desktop_;
  std::span<const queries::Call> calls_;
};

}  // namespace

/// A double click and Enter both activate a cell, whatever the desktop's habit is.
class CallChooserDialog::CallGrid : public ui::Grid {
 public:
  // This runs while the dialog's own members are still being initialised, so it may use only what
  // the base class has set up, such as `desktop()`.
  explicit CallGrid(CallChooserDialog& dialog) : dialog_(dialog), model_(dialog.desktop()) {
    setModel(&model_);
    setSelectionBehavior(SelectRows);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &Grid::doubleClicked, this, [this] { dialog_.Accept(); });
  }

  void Show(std::span<const queries::Call> calls) {
    model_.Show(calls);
    // The reset left no current cell, so the first call is made current again.
    setCurrentIndex(model_.index(0, 0));
  }

 private:
  void keyPressEvent(QKeyEvent* event) override {
    // This key sequence stands for Enter and Return. It is used up here and does not reach the
    // base class.
    if (event->matches(QKeySequence::InsertParagraphSeparator)) return dialog_.Accept();
    Grid::keyPressEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    Grid::resizeEvent(event);
    // The last column stretches, and so fills the other half.
    setColumnWidth(0, viewport()->width() / 2);
  }

  CallChooserDialog& dialog_;
  CallModel model_;
};

Qt::WindowFlags CallChooserDialog::frame_flags() const {
  return Qt::Dialog | Qt::CustomizeWindowHint;
}

QString NameOfMethod(const ui::Desktop& desktop, const profile::Profile& profile,
                     profile::MethodId method) {
  const std::string name = queries::MethodName(profile, method);
  return name.empty() ? desktop.Say(Text::XXF000_valcbo_Event) : ui::ToQt(name);
}

CallChooserDialog::CallChooserDialog(ui::Desktop& desktop, const profile::Profile& profile,
                                     std::span<const queries::Callee> callees)
    : Dialog(desktop, "XXF090"),
      callees_(callees),
      callee_(New<ui::ComboBox>("cboCall")),
      calls_(New<CallGrid>("grdMain", *this)),
      sum_(New<ui::TextBox>("txtSum")) {
  ui::SetHelpContext(this, 1090);
  for (const queries::Callee& callee : callees) {
    // The items follow the order of `callees_`, so the combo box's index is also the index there.
    callee_->addItem(NameOfMethod(desktop, profile, callee.method_id));
  }
  callee_->setEnabled(callees.size() > 1);
  callee_->setMinimumWidth(Scaled(213));
  sum_->setReadOnly(true);
  sum_->setAlignment(Qt::AlignRight);

  auto* top = new QHBoxLayout;
  top->addWidget(NewLabel("lblCall", callee_));
  top->addWidget(callee_, 1);
  auto* total = new QHBoxLayout;
  total->addWidget(sum_);
  total->addWidget(NewLabel("lblRTTDo"));
  total->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(calls_, 1);
  layout->addLayout(total);
  layout->addWidget(NewButtons());

  // Connected only once the combo box is filled, because its first item already changes the
  // current index. The first list is therefore shown by the explicit call below.
  connect(callee_, &QComboBox::currentIndexChanged, this, &CallChooserDialog::ShowCalls);
  ShowCalls();
  calls_->setFocus();
}

const queries::Call& CallChooserDialog::chosen() const {
  // Without a current cell the row is -1, and the first call is taken.
  return callees_[callee_->currentIndex()].calls[std::max(calls_->currentIndex().row(), 0)];
}

void CallChooserDialog::ShowCalls() {
  const std::vector<queries::Call>& calls = callees_[callee_->currentIndex()].calls;
  calls_->Show(calls);
  double seconds = 0;
  for (const queries::Call& call : calls) seconds += call.seconds;
  sum_->setText(ui::FormatTime(seconds));
}

}  // namespace zol::dialogs
