/*
 * Takes four criteria from the user, runs the analysis and lists its hits. Analyze gathers the
 * criteria from controls_ and hands the result to Show, which keeps it in shown_ and in the
 * owner's results. The list then asks for cells by item and column, and these are worked out from
 * shown_ on demand. Opening an item jumps to its place. Where no criterion is chosen, a notice
 * stands in the status bar for a while instead.
 */
#include "windows/analysis_window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "ui/list_view.h"

namespace zol::windows {
namespace {

using queries::Analysis;
using queries::Criterion;
using queries::Hit;
using queries::Measure;
using ui::ListView;

constexpr std::chrono::seconds kNoticeTime{3};

// In the order of Columns(), since CellOf is asked by the index of a column.
enum Column { kMethod, kCount, kTime, kAverage, kPercent, kLine, kText, kNumber };

std::vector<ListView::Column> Columns() {
  using Kind = ListView::Column::Kind;
  return {{Text::XXF000_lsvCol1, Kind::Text, 160},   {Text::XXF000_lsvCol6, Kind::Integer, 70},
          {Text::XXF000_lsvCol2, Kind::Time, 90},    {Text::XXF000_lsvCol8, Kind::Time, 90},
          {Text::XXF000_lsvCol7, Kind::Time, 90},    {Text::XXF000_lsvCol3, Kind::Integer, 70},
          {Text::XXF000_lsvCol4, Kind::Filler, 120}, {Text::XXF000_lsvCol5, Kind::Ordinal}};
}

/// The list runs through all sections.
std::pair<const Criterion&, Hit> HitAt(const Analysis& analysis, size_t item) {
  auto section = analysis.begin();
  // Empty sections are passed over. With sizes 3, 0 and 5, item 4 becomes 1 after the first
  // section, stays 1 after the second and is hit 1 of the third. The item must be less than the
  // sum of the sizes.
  for (; item >= section->size; ++section) item -= section->size;
  return {section->criterion, section->hit(item)};
}

ListView::Cell CellOf(const Criterion& criterion, Hit hit, int column) {
  // A number that is not shown gives an empty cell rather than a zero.
  const auto number = [](double value, bool shown = true) {
    return shown ? ListView::Cell(value) : ListView::Cell();
  };
  const bool is_count = !IsTime(criterion.measure);
  switch (column) {
    case kMethod:
      return std::move(hit.method_name);
    case kCount:
      return number(hit.count, is_count || criterion.summarize);
    case kTime:
      return number(hit.seconds);
    case kAverage:
      // For a summarized time, a hit with a count of 1 shows the count but no average, as that
      // would repeat the time; from a count of 2 it shows both.
      return number(hit.average, is_count || (criterion.summarize && hit.count > 1));
    case kPercent:
      return number(hit.percent);
    case kLine:
      return number(hit.line, IsOfLines(criterion.measure));
    case kText:
      return std::move(hit.line_text);
    default:
      return number(hit.number);
  }
}

ListView::Cell CellOf(const Analysis& analysis, size_t item, int column) {
  auto [criterion, hit] = HitAt(analysis, item);
  return CellOf(criterion, std::move(hit), column);
}

/// Of the numbers that a column shows in any section.
ListView::Cell WidestOf(const Analysis& analysis, int column) {
  ListView::Cell widest;
  for (const queries::Section& section : analysis) {
    // Reads the largest values that each section holds, rather than going through its hits.
    // Sections with 90 and 1200 as their largest counts give 1200. Texts and empty cells are left
    // out, so a column without numbers gives an empty cell.
    const ListView::Cell cell = CellOf(section.criterion, section.largest, column);
    const auto* number = std::get_if<double>(&cell);
    if (number && (!std::holds_alternative<double>(widest) || *number > std::get<double>(widest))) {
      widest = cell;
    }
  }
  return widest;
}

}  // namespace

AnalysisWindow::AnalysisWindow(ProfileWindow& owner) : ListWindow(owner, "XXF210") {
  auto* frames = new QVBoxLayout;
  frames->setSpacing(Scaled(3));
  // The frames must be made in the order of Measure, because Show uses a measure as the index into
  // controls_.
  frames->addWidget(NewFrame("lblRow", Measure::LineTime, Measure::LineCount));
  frames->addWidget(NewFrame("lblMP", Measure::MethodTime, Measure::MethodCount));

  auto* analyze = NewCaptioned<QPushButton>("cmdAnalyze");
  auto* buttons = new QGridLayout;
  buttons->setRowStretch(2, 1);
  buttons->addWidget(analyze, 0, 0, 1, 2);
  buttons->addWidget(
      NewCommandButton("cmdPrint", "print", Text::XXF000_A_Print_TTT, ui::Command::PrintAnalysis),
      1, 0, Qt::AlignRight);
  buttons->addWidget(
      NewCommandButton("cmdXML", "xml", Text::XXF000_A_XML_TTT, ui::Command::ExportAnalysis), 1, 1,
      Qt::AlignLeft);
  list_ = New<ListView>("lsvAnalyze", *this, Columns());

  // The buttons stand beside the criteria and the list below both, so that at the least size the
  // list shows its numbers whole and some of the text, and the window still tiles beside another.
  auto* layout = new QGridLayout(this);
  // Close, so that two windows fit one above another.
  layout->setContentsMargins(Scaled(8), Scaled(6), Scaled(8), Scaled(6));
  layout->addLayout(frames, 0, 0);
  layout->addLayout(buttons, 0, 1);
  layout->addWidget(list_, 1, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(1, 1);

  connect(analyze, &QPushButton::clicked, this, &AnalysisWindow::Analyze);
  connect(list_, &ListView::ItemOpened, this, [this](size_t item) {
    queries::HitKey key;
    // The hit is read within Attempt, and the jump follows only if that succeeded, since key is
    // not filled otherwise.
    if (this->owner().Attempt([&] { key = HitAt(shown_, item).second.key; })) JumpTo(key);
  });
  connect(&notice_, &QTimer::timeout, this, &AnalysisWindow::EndNotice);
  // A window that closes early takes its notice with it.
  connect(this, &Window::Closed, this, &AnalysisWindow::EndNotice);
}

void AnalysisWindow::Show(Analysis analysis) {
  shown_ = std::move(analysis);
  // A copy, so the owner's results do not depend on this window.
  owner().results().analysis = shown_;
  size_t hits = 0;
  for (const queries::Section& section : shown_) {
    // Puts the criteria of the analysis back into the controls, so that they match the hits also
    // when the analysis did not come from the button.
    controls_[static_cast<size_t>(section.criterion.measure)].Show(section.criterion);
    hits += section.size;
  }
  list_->SetItems({.count = hits,
                   .cell = [this](size_t item, int column) { return CellOf(shown_, item, column); },
                   .widest = [this](int column) { return WidestOf(shown_, column); }});
  // Last, when the owner's results already hold the new analysis.
  desktop().actions().SetFlags();
}

QWidget* AnalysisWindow::NewFrame(const char* name, Measure time, Measure count) {
  auto* frame = NewCaptioned<QGroupBox>(name);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(Scaled(8), Scaled(2), Scaled(8), Scaled(4));
  grid->setHorizontalSpacing(Scaled(12));
  grid->setVerticalSpacing(1);
  controls_.emplace_back(*this, *grid, time);
  controls_.emplace_back(*this, *grid, count);
  return frame;
}

void AnalysisWindow::Analyze() {
  std::vector<Criterion> criteria;
  for (const CriterionControls& controls : controls_) criteria.push_back(controls.criterion());
  if (std::ranges::none_of(criteria, &Criterion::chosen)) {
    services().feedback.ShowStatus({services().texts.ReadString(Text::XXF000_valDtl_A_N2)});
    // Another click while the notice stands starts its three seconds anew.
    notice_.start(kNoticeTime);
    return;
  }
  owner().Attempt([&] { Show(queries::Analyze(owner().queries(), criteria, services())); });
}

void AnalysisWindow::EndNotice() {
  // While an operation runs, the status bar is left to it. The timer has to be a repeating one: a
  // single shot is no longer active when its timeout arrives, and the notice would stay.
  if (notice_.isActive() && !services().operations.running()) services().feedback.ShowStatus({});
  // Keeps the repeating timer from firing again.
  notice_.stop();
}

}  // namespace zol::windows
