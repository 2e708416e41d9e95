/*
 * Shows totals and records of a profile, with buttons that jump to the place of a record. One
 * table of record kinds drives both the building of the controls and their filling, so a new
 * record needs a row there and a member in Statistics. Load gathers the numbers into shown_,
 * passes them to the owner's results and calls Show, which copies them into the controls. The jump
 * buttons read shown_ again when they are clicked.
 */
#include "windows/statistics_window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "queries/trees.h"
#include "ui/inputs.h"
#include "ui/list_view.h"
#include "windows/pictures.h"

namespace zol::windows {
namespace {

using queries::Statistics;
using ui::ListView;

/// The columns of the grid.
enum Place { kLabel, kBox, kAmountLabel, kAmount, kUnit, kJump };

// setText leaves the cursor at the end, which would scroll a long text to its tail; the cursor
// goes back so that its beginning shows.
void ShowText(QLineEdit& box, const std::string& text) {
  box.setText(ui::ToQt(text));
  box.setCursorPosition(0);
  box.setToolTip(ShortToolTip(box.text()));
}

}  // namespace

// The pointer to member picks the record out of whichever Statistics is shown, so the table itself
// holds no results.
struct StatisticsWindow::RecordKind {
  const char* name;  ///< The stem of its controls' names.
  Statistics::Record Statistics::*record;
  bool is_of_line;
  bool is_time;
};

StatisticsWindow::StatisticsWindow(ProfileWindow& owner)
    : ListWindow(owner, "XXF220"),
      kinds_(New<ListView>("lsvSource", *this,
                           std::vector<ListView::Column>{
                               {Text::XXF000_lsvSTCol1, ListView::Column::Kind::Filler},
                               {Text::XXF000_lsvSTCol2, ListView::Column::Kind::Integer, 100}})) {
  // The table has to be static: the click handlers made in AddRecord keep references to its rows
  // after the constructor has ended.
  static constexpr RecordKind kRecords[]{
      {"MaxCallRow", &Statistics::most_executed_line, true, false},
      {"MaxBusyRow", &Statistics::slowest_execution, true, true},
      {"MaxCallMP", &Statistics::most_called_method, false, false},
      {"MaxBusyMP", &Statistics::slowest_run, false, true},
  };
  auto* grid = new QGridLayout;
  grid->setColumnStretch(kBox, 1);
  // Close rows, with a gap after each record, so that two windows can be tiled one above another.
  grid->setVerticalSpacing(Scaled(2));
  grid->setColumnMinimumWidth(kBox, Scaled(120));
  for (const RecordKind& kind : kRecords) AddRecord(*grid, kind);
  lowest_level_ = AddNumber(*grid, "BeginLevel", kLabel);
  highest_level_ = AddNumber(*grid, "MaxLevel", kLabel);
  total_time_ = AddNumber(*grid, "AllTime", kLabel);

  auto* load = NewCaptioned<QPushButton>("cmdRefresh");
  connect(load, &QPushButton::clicked, this, &StatisticsWindow::Load);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(load);
  buttons->addWidget(NewCommandButton("cmdPrint", "print", Text::XXF000_S_Print_TTT,
                                      ui::Command::PrintStatistics));
  buttons->addWidget(
      NewCommandButton("cmdXML", "xml", Text::XXF000_S_XML_TTT, ui::Command::ExportStatistics));
  // Beside the total, where the numbers leave room, so that two windows fit one above another.
  grid->addLayout(buttons, grid->rowCount() - 1, kAmountLabel, 1, kJump - kAmountLabel + 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Scaled(8), Scaled(6), Scaled(8), Scaled(6));
  layout->setSpacing(Scaled(4));
  layout->addWidget(NewLabel("lblSource"));
  layout->addWidget(kinds_, 1);
  layout->addLayout(grid);
  // Nothing is gathered here; that waits for the button. This call also sets which jump buttons
  // are enabled before one can be clicked.
  Show();
  load->setFocus();
}

// A box in the first column opens a new row, and one in another column joins the last row. With
// five rows so far, kLabel goes to row 5 and kAmountLabel to row 4.
QLineEdit* StatisticsWindow::AddBox(QGridLayout& grid, const std::string& name, int column,
                                    int columns) {
  const int row = grid.rowCount() - (column == kLabel ? 0 : 1);
  auto* box = New<ui::TextBox>(("txt" + name).c_str());
  box->setReadOnly(true);
  grid.addWidget(NewLabel(("lbl" + name).c_str()), row, column);
  grid.addWidget(box, row, column + 1, 1, columns);
  return box;
}

QLineEdit* StatisticsWindow::AddNumber(QGridLayout& grid, const std::string& name, int column) {
  QLineEdit* box = AddBox(grid, name, column);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(Scaled(100));
  return box;
}

void StatisticsWindow::AddRecord(QGridLayout& grid, const RecordKind& kind) {
  const std::string name = kind.name;
  RecordControls controls{kind};
  // The line's box spans 4 - 0 = 4 columns, from kBox to kUnit. The method that follows gets a row
  // of its own, which it shares with the amount, the unit and the button.
  if (kind.is_of_line) controls.line = AddBox(grid, name, kLabel, kUnit - kLabel);
  controls.method = AddBox(grid, kind.is_of_line ? name + "_MP" : name, kLabel);
  controls.amount = AddNumber(grid, name + (kind.is_time ? "_T" : "_P"), kAmountLabel);
  controls.jump = NewPictureButton(("cmd" + name).c_str(), "jump");
  const int row = grid.rowCount() - 1;
  grid.addWidget(NewText(("lbl" + name + "_Unit").c_str(), kind.is_time ? "s" : "p"), row, kUnit);
  grid.addWidget(controls.jump, row, kJump);
  // Giving the next row a height makes the grid count it, so the next box in the first column
  // starts below it and this row stays as the gap.
  grid.setRowMinimumHeight(row + 1, Scaled(4));
  // The key is read without a test, which holds because Show enables the button only for a record
  // that has one. As shown_ is read at the click, a later Load needs no new connection.
  connect(controls.jump, &QAbstractButton::clicked, this,
          [this, &kind] { JumpTo(*(shown_.*kind.record).key); });
  records_.push_back(controls);
}

// If the gathering fails, shown_, the owner's results and the controls keep what they had.
void StatisticsWindow::Load() {
  if (!owner().Attempt([&] { shown_ = GatherStatistics(owner().queries(), services()); })) return;
  owner().results().statistics = shown_;
  Show();
  desktop().actions().SetFlags();
}

// The list gets its item count here, while its callbacks read shown_ later. So this has to run
// after every change of shown_, or the count and the data could disagree.
void StatisticsWindow::Show() {
  const auto cell = [this](size_t item, int column) {
    const Statistics::KindCount& kind = shown_.kinds[item];
    return column == 0 ? kind.caption : std::to_string(kind.nodes) + " p";
  };
  const auto picture = [this](size_t item) {
    return PictureOf(desktop(), queries::ImageOf(shown_.kinds[item].kind));
  };
  kinds_->SetItems({shown_.kinds.size(), cell, picture});

  for (const RecordControls& controls : records_) {
    const Statistics::Record& record = shown_.*controls.kind.record;
    // Only the records of a line have this box; for the methods the pointer is null.
    if (controls.line != nullptr) ShowText(*controls.line, record.line_text);
    ShowText(*controls.method, record.method_name);
    controls.amount->setText(controls.kind.is_time ? ui::FormatTime(record.seconds)
                                                   : QString::number(record.count));
    controls.jump->setEnabled(record.key.has_value());
  }
  lowest_level_->setText(QString::number(shown_.depths.low));
  highest_level_->setText(QString::number(shown_.depths.high));
  total_time_->setText(ui::FormatTime(shown_.total_time));
}

}  // namespace zol::windows
