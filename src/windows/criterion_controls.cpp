/*
 * Builds the controls of one criterion into a grid that two measures can share, and turns them
 * into a Criterion and back. The constructor adds a row for the interval and its bounds, then one
 * for the order and the limits, and ends with Show, which gives the controls their first state.
 * Later, Show writes a criterion into the controls and criterion() reads one out. Signals between
 * the controls hide or disable those that do not apply.
 */
#include "windows/criterion_controls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "ui/number_entry.h"
#include "ui/window.h"

namespace zol::windows {
namespace {

using queries::Criterion;

/// The columns of the grid.
enum Place { kTitle, kOptions, kNumbers };

/// Radio buttons with the ids 1 to `count`, which also end their names and those of their captions.
QButtonGroup* AddOptions(ui::Window& window, QBoxLayout& row, const std::string& name,
                         const std::string& caption, int count) {
  auto* group = new QButtonGroup(&window);
  // The ids double as the values of Interval and Order: criterion() casts them back, and Show
  // finds the button by them. Both enumerations must therefore run from 1 without gaps.
  for (int id = 1; id <= count; ++id) {
    const std::string suffix = std::to_string(id);
    auto* option =
        window.New<QRadioButton>((name + suffix).c_str(), window.Caption(caption + suffix));
    group->addButton(option, id);
    row.addWidget(option);
  }
  row.addStretch();
  return group;
}

QBoxLayout& AddRow(QGridLayout& grid, int row, int column) {
  auto* layout = new QHBoxLayout;
  // Its own, since the grid's differ between the two directions and so give it none.
  layout->setSpacing(grid.horizontalSpacing() / 3);
  grid.addLayout(layout, row, column);
  return *layout;
}

/// It keeps its place while it is hidden, so that its neighbours do not move.
void ShowOnlyWith(const QAbstractButton& option, QWidget& control) {
  QSizePolicy policy = control.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control.setSizePolicy(policy);
  // Hidden by hand, since toggled reports changes and the option is still unchecked at this point.
  control.hide();
  QObject::connect(&option, &QAbstractButton::toggled, &control, &QWidget::setVisible);
}

}  // namespace

CriterionControls::CriterionControls(ui::Window& window, QGridLayout& grid,
                                     queries::Measure measure)
    : measure_(measure) {
  // Time takes rows 0 and 1 and count takes rows 2 and 3, so that the two do not collide in one
  // grid.
  const int row = IsTime(measure) ? 0 : 2;
  // The temporary name lives until the call is over, and the object name is a copy of it.
  chosen_ = window.New<QCheckBox>(Name("chk").c_str(),
                                  window.Caption(IsTime(measure) ? "chkTime" : "chkCount"));
  grid.addWidget(chosen_, row, kTitle);
  grid.setColumnStretch(kNumbers, 1);
  AddInterval(window, grid, row);
  AddListing(window, grid, row + 1);
  // Must come after both rows are built. It also checks one option in each group; until then
  // checkedId() would be -1, which is no valid Interval or Order.
  Show({.measure = measure});
}

Criterion CriterionControls::criterion() const {
  return {.measure = measure_,
          .chosen = chosen_->isChecked(),
          .interval = static_cast<queries::Interval>(interval_->checkedId()),
          .from = from_->value(),
          .to = to_->value(),
          .order = static_cast<queries::Order>(order_->checkedId()),
          .only_first = only_first_->isChecked(),
          .first_count = static_cast<std::int32_t>(first_count_->value()),
          .summarize = summarize_ != nullptr && summarize_->isChecked()};
}

void CriterionControls::Show(const Criterion& criterion) {
  chosen_->setChecked(criterion.chosen);
  // Checking a button unchecks the others of its group, and its signal shows or hides the upper
  // bound.
  interval_->button(static_cast<int>(criterion.interval))->setChecked(true);
  from_->SetValue(criterion.from);
  to_->SetValue(criterion.to);
  order_->button(static_cast<int>(criterion.order))->setChecked(true);
  only_first_->setChecked(criterion.only_first);
  first_count_->SetValue(criterion.first_count);
  if (summarize_ != nullptr) summarize_->setChecked(criterion.summarize);
}

void CriterionControls::AddInterval(ui::Window& window, QGridLayout& grid, int row) {
  interval_ = AddOptions(window, AddRow(grid, row, kOptions), Name("opg"), "opgInterval", 3);
  // The button exists only once AddOptions has run. Its state governs the visibility of the
  // controls below.
  const QAbstractButton& between = *interval_->button(static_cast<int>(queries::Interval::Between));
  const bool is_time = IsTime(measure_);
  QBoxLayout& bounds = AddRow(grid, row, kNumbers);

  const auto add_bound = [&](const char* suffix, bool is_upper) {
    QLabel* label =
        window.NewText(Name("lbl", suffix).c_str(), window.Caption(is_upper ? "lblTo" : "lblFrom"));
    auto* box = window.New<ui::NumberEntry>(
        Name("txt", suffix).c_str(), 0, is_time ? Criterion::kMostSeconds : Criterion::kMostCount,
        is_time ? 6 : 0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    // Wide enough for the largest number that it takes.
    box->setFixedWidth(std::max(window.Scaled(104), box->sizeHint().width()));
    QLabel* unit = window.NewText((Name("lbl", "T") + suffix).c_str(), is_time ? "s" : "");
    // Also where the unit is empty, so that the bounds of the time and count rows stay in line.
    unit->setFixedWidth(window.Scaled(12));
    bounds.addWidget(label);
    bounds.addWidget(box);
    bounds.addWidget(unit);
    ShowOnlyWith(between, *label);
    // The lower box and its unit are always shown, as they hold the single threshold of the other
    // intervals. Its label makes sense just beside a second bound, and so comes and goes with it.
    if (is_upper) {
      ShowOnlyWith(between, *box);
      ShowOnlyWith(between, *unit);
    }
    return box;
  };
  from_ = add_bound("Od", false);
  to_ = add_bound("Do", true);
  bounds.addStretch();
}

void CriterionControls::AddListing(ui::Window& window, QGridLayout& grid, int row) {
  grid.addWidget(window.NewText(Name("lbl", "O").c_str(), window.Caption("lblSort")), row, kTitle,
                 Qt::AlignRight);
  order_ = AddOptions(window, AddRow(grid, row, kOptions), Name("opg", "O"), "opgSort", 2);

  QBoxLayout& limits = AddRow(grid, row, kNumbers);
  only_first_ = window.New<QCheckBox>(Name("chk", "F").c_str(), window.Caption("chkFirst"));
  first_count_ = window.New<ui::NumberEntry>(Name("spn", "F").c_str(), 1, Criterion::kMostFirst);
  // Matches the unchecked box, which sends no signal until it changes.
  first_count_->setEnabled(false);
  QObject::connect(only_first_, &QAbstractButton::toggled, first_count_, &QWidget::setEnabled);
  limits.addWidget(only_first_);
  limits.addWidget(first_count_);
  // For counts summarize_ stays null, which criterion() and Show check for.
  if (IsTime(measure_)) {
    summarize_ = window.New<QCheckBox>(Name("chk", "S").c_str(), window.Caption("chkSummarize"));
    limits.addWidget(summarize_);
  }
  limits.addStretch();
}

std::string CriterionControls::Name(const char* prefix, const char* suffix) const {
  // Indexed by Measure, so the two orders must agree. For the measure with the value 0, the prefix
  // "txt" and the suffix "Od" give "txtRTOd".
  constexpr std::array kCodes{"RT", "RP", "MT", "MP"};
  return std::string(prefix) + kCodes[static_cast<size_t>(measure_)] + suffix;
}

}  // namespace zol::windows
