/*
 * Shows the lines of the method selected in the source tree, narrowed by a caller and a run
 * number. A click leads through ShowNode to ShowCallers, which fills the caller list, then sets
 * the range of run numbers, then shows the lines; each step reads what the one before has set. A
 * change by the user enters the same chain further down. DropRuns and ShowAgain work as a pair
 * that carries the choice and the state of the lines over a change of the queries.
 */
#include "windows/source_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>

#include "dialogs/call_chooser_dialog.h"
#include "ui/number_entry.h"
#include "windows/profile_tree.h"
#include "windows/profile_window.h"

namespace zol::windows {

using queries::kAllCallers;
using queries::SnapshotKey;

SourcePage::SourcePage(ProfileWindow& window)
    : ProfilePage(window, false),
      callers_(window.New<ui::ComboBox>("cboParent")),
      run_number_(window.New<ui::NumberEntry>("spnRun", 0, 1)) {
  setObjectName("Source");
  ui::SetHelpContext(this, 10003);
  callers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Room for the first entry, which stands for all callers, and a little more.
  callers_->setMinimumContentsLength(
      static_cast<int>(window.Say(Text::XXF000_valcbo_Global).size()) + 2);
  callers_->setEnabled(false);
  run_number_->setFixedWidth(window.Scaled(96));
  run_number_->setEnabled(false);

  auto* row = new QHBoxLayout;
  row->setSpacing(window.Scaled(6));
  row->addWidget(window.NewLabel("lblParent", callers_));
  row->addWidget(callers_, 1);
  row->addWidget(window.NewLabel("lblRun", run_number_));
  row->addWidget(run_number_);
  AddRow(row);

  // This signal comes only from the user, so ShowCallers can set the list without showing lines
  // halfway. The run numbers are renewed first, since the old one belongs to the former caller.
  connect(callers_, &QComboBox::activated, this, [this] {
    window_.Attempt([this] {
      OfferRunsOfCaller();
      ShowChosenRuns();
    });
  });
  connect(run_number_, &ui::NumberEntry::InteractiveChange, this,
          [this] { window_.Attempt([this] { ShowChosenRuns(); }); });
}

bool SourcePage::has_caller() const { return callers_->count() > 0; }

// Locate has the tree select the method, and ShowNode reads wanted_run_ during that call. The
// rollback clears the pointer on every way out, as the run belongs to whoever called.
bool SourcePage::ShowRun(const profile::Run& run) {
  const QScopedValueRollback wanted(wanted_run_, &run);
  return Locate(run.method_id);
}

void SourcePage::Fill() {
  if (!filler_) filler_.emplace(window_.profile(), window_.services(), tree()).Expand({});
}

bool SourcePage::Locate(profile::MethodId method) {
  Fill();
  return filler_->Locate(method);
}

void SourcePage::DropRuns() {
  run_.reset();
  dropped_ = DropLines();
}

// The choice is read before ShowCallers clears the list. The lines get their old state back only
// if exactly that choice is shown again; dropped_ is emptied in both cases.
void SourcePage::ShowAgain() {
  if (node_ == profile::kNone) return;
  const Choice before{chosen_caller(), static_cast<std::int32_t>(run_number_->value())};
  if (ShowCallers(before)) RestoreLines(dropped_);
  dropped_ = {};
}

void SourcePage::ShowNode(profile::NodeId node) {
  node_ = node;
  window_.Note("\r\ntreSource_NodeClick");
  window_.NoteTime("ConvertKeyNodeOfSourceTo300I: ", [&] {
    method_ = queries::MethodOfNode(window_.profile(), node).value_or(profile::kNone);
  });
  if (method_ != profile::kNone) {
    window_.NoteTime("GenerateXXT605: ", [&] { window_.queries().CallersOf(method_); });
  }
  ShowName(ui::ToQt(queries::QualifiedName(window_.profile(), node, window_.services().texts)));
  std::optional<Choice> wanted;
  if (wanted_run_) wanted = {wanted_run_->caller_id, window_.queries().NumberOf(*wanted_run_)};
  ShowCallers(wanted);
  // The click's own last step, after the refresh of the lines has shown the method once already.
  window_.AnnounceMethod();
}

bool SourcePage::ShowCallers(std::optional<Choice> wanted) {
  window_.Note("\r\nRefreshSource");
  int listed = -1;
  window_.NoteTime("cbo.Requery: ", [&] {
    ListCallers();
    listed = wanted ? callers_->findData(wanted->caller) : -1;
    if (listed >= 0) callers_->setCurrentIndex(listed);
    OfferRunsOfCaller();
  });
  // A disabled field already holds its only possible number. A number beyond the range is not set,
  // and the comparison at the end then returns false.
  if (listed >= 0 && run_number_->isEnabled() && wanted->number <= run_number_->high()) {
    run_number_->SetValue(wanted->number);
  }
  ShowChosenRuns();
  return wanted && chosen_caller() == wanted->caller && run_number_->value() == wanted->number;
}

// An empty list also reads as all callers; has_caller tells the two apart.
profile::MethodId SourcePage::chosen_caller() const {
  return callers_->currentIndex() < 0 ? kAllCallers : callers_->currentData().toInt();
}

void SourcePage::ListCallers() {
  callers_->clear();
  callers_->setEnabled(method_ != profile::kNone);
  if (method_ == profile::kNone) return;
  for (const queries::Caller& caller : window_.queries().CallersOf(method_)) {
    callers_->addItem(caller.id == kAllCallers
                          ? window_.Say(Text::XXF000_valcbo_Global)
                          : dialogs::NameOfMethod(window_.desktop(), window_.profile(), caller.id),
                      caller.id);
  }
}

// Number 0 stands for all runs of the caller. With three runs the range is 0 to 3 and starts at 0;
// with one run the field shows 1 and is disabled. For all callers it only shows the count.
void SourcePage::OfferRunsOfCaller() {
  const profile::MethodId caller = chosen_caller();
  const int calls = has_caller() ? window_.queries().CountCalls(method_, caller) : 0;
  const bool has_choice = caller != kAllCallers && calls > 1;
  run_number_->SetRange(0, calls);
  run_number_->SetValue(has_choice ? 0 : calls);
  run_number_->setEnabled(has_choice);
}

// All callers are tested first, because the number is then a count and picks no run. For one
// caller, 0 gives all its runs together and 2 gives its second run alone.
void SourcePage::ShowChosenRuns() {
  const profile::MethodId caller = chosen_caller();
  const auto number = static_cast<std::int32_t>(run_number_->value());
  run_ = window_.queries().NumberedRun(method_, caller, number);
  SnapshotKey key = SnapshotKey::OneRun(run_ ? run_->id : profile::kRoot);
  if (caller == kAllCallers) {
    key = SnapshotKey::AllRuns(method_);
  } else if (number == 0) {
    key = SnapshotKey::FromCaller(method_, caller);
  }
  ShowLines(key, true);
}

}  // namespace zol::windows
