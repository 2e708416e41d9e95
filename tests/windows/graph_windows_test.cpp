/*
 * Drives the graph windows of a profile through the real workspace, with commands, keys and mouse,
 * and checks their rows, labels, cell colours and drawn series. A test hands its profile window to
 * Use first, because the other helpers go through that one pointer. Control runs both ways: a move
 * of the profile window's page, run or line refills the open graphs, and a double click on a
 * graph's column moves the profile window. Drawing follows a resize only after a delay, so the
 * helpers wait before anything is compared.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>

#include "app/tool_bar.h"
#include "support/with_windows.h"
#include "windows/call_page.h"
#include "windows/graph_view.h"
#include "windows/line_grid.h"
#include "windows/method_detail_window.h"
#include "windows/method_view_window.h"
#include "windows/row_detail_window.h"
#include "windows/source_page.h"

namespace zol::windows {
namespace {

using test::Find;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::Command;
using Shade = SeriesGrid::Shade;
using enum queries::JumpTarget::Page;
using enum LineModel::Column;

class Graphs : public test::WithWindows {
 protected:
  // Keeps the address only, so the window has to stay open for as long as the helpers are used.
  // OpenGraph follows the pointer without a check.
  void Use(ProfileWindow& opened) { profile_ = &opened; }
  /// Runs the command in the profile window, and answers the graph window of that kind.
  template <class Kind>
  Kind& OpenGraph(Command command) {
    // Neither IsOffered nor Run is told which window is meant, so the profile window has to be the
    // active one first.
    profile_->BringToFront();
    EXPECT_TRUE(IsOffered(command));
    Run(command);
    // Looked up by kind and by profile window, so with two profiles open the graph of the other
    // one is not taken by mistake.
    auto* window = workspace().documents.Find<Kind>(*profile_);
    // A throw, because a fatal assertion returns without a value and cannot leave a function that
    // has to answer a reference.
    if (window == nullptr) throw std::runtime_error("no window");
    QTest::qWait(150);  // Until the first end of a resize has drawn it.
    return *window;
  }

  /// Each row of the grid, its cells with "|" between them.
  static test::Strings Rows(const GraphWindow& window) {
    // Lists the rows that the model holds at the moment. A long series is read in pieces, so this
    // is all of it only when it is short or the grid has been moved to its end.
    const QAbstractItemModel& model = *window.grid().model();
    test::Strings rows;
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column) {
        cells << model.index(row, column).data().toString();
      }
      rows.push_back(cells.join('|').toStdString());
    }
    return rows;
  }
  // The longest time, the average and the shortest, in that order: the times 0.2 and 0.5 give
  // "0.500000 0.350000 0.200000".
  static std::string Labels(const GraphWindow& window) {
    return test::Show(Find<QLabel>(window, "lblMax").text().toStdString(),
                      Find<QLabel>(window, "lblLimit").text().toStdString(),
                      Find<QLabel>(window, "lblMin").text().toStdString());
  }
  static QColor Background(const GraphWindow& window, int row, int column) {
    return window.grid().model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
  }
  // What the view was last given to draw, which is one block at most, whereas Rows goes through
  // all that was read. The reference leads into the view, so compare it at once and do not keep it
  // over a refresh.
  static const std::vector<double>& Drawn(const GraphWindow& window) {
    return window.view().graph().seconds;
  }
  /// A double click on the graph above the column.
  void DoubleClickColumn(GraphWindow& window, int column) {
    window.BringToFront();  // The mouse reaches the window on top.
    GraphView& view = window.view();
    // Each time is one pixel wide, so the column is simply added to the left edge. Two pixels
    // above the foot is inside the plot whatever the height of the bar.
    const QPoint at(view.plot().left() + column, view.plot().bottom() - 2);
    // The move has to come before the double click: it makes the column's row the current one, and
    // the double click then acts on that row.
    QTest::mouseMove(&view, at);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
    Settle();
  }
  void Resize(GraphWindow& window, int width) {
    // The frame around the window is resized, not the window itself, and the wait that follows
    // covers the delayed drawing.
    window.parentWidget()->resize(width, window.parentWidget()->height());
    QTest::qWait(150);
  }

  // Not owned, and null until Use is called.
  ProfileWindow* profile_ = nullptr;
};

TEST_F(Graphs, TheRowDetailShowsTheExecutionsOfALineAndOpensTheirRuns) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  auto& detail = OpenGraph<RowDetailWindow>(Command::RowDetail);
  EXPECT_EQ(detail.windowTitle(), "Row detail");
  EXPECT_EQ(Labels(detail), "0.500000 0.350000 0.200000");
  EXPECT_THAT(Rows(detail), ElementsAre("1|0.200000", "2|0.500000"));
  // The runs take turns in silver and white, and a time above the average is red.
  EXPECT_EQ(Background(detail, 0, 0), Qt::lightGray);
  EXPECT_EQ(Background(detail, 1, 0), Qt::white);
  EXPECT_EQ(Background(detail, 0, 1), Qt::white);
  EXPECT_EQ(Background(detail, 1, 1), Qt::red);
  EXPECT_THAT(Drawn(detail), ElementsAre(0.2, 0.5));

  // The mouse over a column makes its row the current one.
  DoubleClickColumn(detail, 1);
  ASSERT_EQ(&profile_->page(), &profile_->call_page());
  EXPECT_EQ(profile_->queries().NumberOf(*profile_->call_page().run()), 2);
  EXPECT_EQ(profile_->page().current_line(), 7);
  // It follows the profile window to the run, where a double click has nowhere to go.
  EXPECT_THAT(Rows(detail), ElementsAre("1|0.500000"));
  EXPECT_EQ(Background(detail, 0, 0), Qt::white);
  detail.grid().GoToRow(0);
  detail.grid().setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(profile_->queries().NumberOf(*profile_->call_page().run()), 2);

  // A second command from the same profile window answers the window that is open already, so the
  // count stays at one.
  OpenGraph<RowDetailWindow>(Command::RowDetail);
  EXPECT_EQ(workspace().documents.All<RowDetailWindow>().size(), 1);
}

TEST_F(Graphs, EveryRefreshDrawsTheGraphAgainFromTheFirstRow) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  auto& detail = OpenGraph<RowDetailWindow>(Command::RowDetail);
  detail.grid().GoToRow(1);
  EXPECT_EQ(detail.view().marked_column(), 1);
  // Key and line are the same as before, so this proves that a refresh is not skipped when nothing
  // has changed: the current row goes from 1 back to 0.
  detail.RefreshRow(profile_->page().key(), 7);
  EXPECT_EQ(detail.grid().current_row(), 0);
  EXPECT_EQ(detail.view().marked_column(), 0);

  profile_->page().lines().GoToLine(6);
  EXPECT_THAT(Drawn(detail), ElementsAre(0.1, 0.3));
  EXPECT_EQ(Labels(detail), "0.300000 0.200000 0.100000");
}

TEST_F(Graphs, AnEmptySeriesHasNoBarsAndNoPlaceToJumpTo) {
  Use(OpenDemo());
  profile_->ShowPage(profile_->call_page());
  // Both windows are opened while the list is built, before the first pass of the loop. That works
  // because OpenGraph brings the profile window to the front again for the second command.
  for (GraphWindow* window :
       std::initializer_list<GraphWindow*>{&OpenGraph<RowDetailWindow>(Command::RowDetail),
                                           &OpenGraph<MethodDetailWindow>(Command::MethodDetail)}) {
    EXPECT_THAT(Rows(*window), IsEmpty());
    EXPECT_THAT(Drawn(*window), IsEmpty());
    EXPECT_EQ(Labels(*window), "0.000000 0.000000 0.000000");
    DoubleClickColumn(*window, 0);
    EXPECT_FALSE(profile_->call_page().run().has_value());
  }
  EXPECT_FALSE(IsOffered(Command::MethodView)) << "only on the page of the sources";

  ASSERT_TRUE(profile_->JumpTo({Sources, 2}));
  auto& view = OpenGraph<MethodViewWindow>(Command::MethodView);
  // Asked for no method at all, the window empties itself although the profile window still stands
  // on method 2. The double click below must then leave the page of the sources in view.
  view.RefreshRow(profile::kNone, queries::kAllCallers);
  EXPECT_THAT(Rows(view), IsEmpty());
  DoubleClickColumn(view, 0);
  EXPECT_EQ(&profile_->page(), &profile_->source_page());
}

TEST_F(Graphs, ABlockIsDrawnWholeAtEveryWidth) {
  Write("app/main.prg", test::Crlf({"a", "b", "", "", "PROCEDURE calc", "c", "", "d"}));
  Use(Open(Write("app/main.log", test::LongLog(1500))));
  ASSERT_TRUE(profile_->JumpTo({Sources, 1, 2}));
  auto& detail = OpenGraph<RowDetailWindow>(Command::RowDetail);
  const int width = detail.block_width();
  ASSERT_GT(width, 100);
  EXPECT_LT(detail.grid().rows(), 1500) << "only what the first block needs";

  // The last row that was read lets the grid move on into the next block.
  detail.grid().GoToRow(width - 1);
  EXPECT_EQ(detail.block(), 0);
  EXPECT_GT(detail.grid().rows(), width);
  // Row width is the first of block 1, and the further ten rows stay within that block. One more
  // block has been read by then, so the grid holds two blocks and not the whole series.
  detail.grid().GoToRow(width);
  detail.grid().GoToRow(width + 10);
  EXPECT_EQ(detail.block(), 1);
  EXPECT_EQ(detail.grid().rows(), 2 * width);

  for (const int frame : {detail.parentWidget()->width() - width / 2, 500, 900, 300, 1400}) {
    Resize(detail, frame);
    const int now = detail.block_width();
    // The current row stays at width + 10 while the size of a block changes, so the block shown
    // must be the one that holds this row. If a block of 400 columns shrinks to 200, row 410 moves
    // from block 1 to block 2.
    const int block = (width + 10) / now;
    EXPECT_EQ(detail.block(), block) << frame;
    // The last block holds only what is left: with 400 columns, block 3 starts at row 1200 and has
    // 300 times.
    EXPECT_EQ(Drawn(detail).size(), std::min(now, 1500 - block * now)) << frame;
    EXPECT_GE(detail.grid().rows(), (block + 1) * now);
  }
  // Going to the last row that was read makes the grid read more. The loop ends when such a step
  // adds nothing, which is when the whole series is there.
  for (int rows = 0; rows != detail.grid().rows();) {
    rows = detail.grid().rows();
    detail.grid().GoToRow(rows - 1);
  }
  EXPECT_EQ(detail.grid().rows(), 1500);
  EXPECT_EQ(Drawn(detail).size(), 1500 % detail.block_width());

  // Also the same line starts again at its first block, and draws it.
  profile_->page().lines().GoToLine(2);
  detail.RefreshRow(profile_->page().key(), 2);
  EXPECT_EQ(detail.block(), 0);
  EXPECT_EQ(Drawn(detail).size(), detail.block_width());
}

TEST_F(Graphs, LongNumbersShowWholeInTheLineGridSizedByHandAndInTheRowDetail) {
  // Set before the log is opened, so that the line grid is sized by this option from the start.
  services().options.size_grid = core::SizeGrid::Manual;
  Write("app/main.prg", test::Crlf({"a", "b", "", "", "PROCEDURE calc", "c", "", "d"}));
  Use(Open(Write("app/main.log", test::LongLog(10000))));
  ASSERT_TRUE(profile_->JumpTo({Sources, 1, 2}));
  const LineGrid& lines = profile_->page().lines();
  QFont bold = lines.font();
  // Bold is normally the wider face, so a number that fits in bold fits in the plain font too.
  bold.setBold(true);
  const int row = lines.currentIndex().row();
  for (int column = kLine; column != kText; ++column) {
    const QString text = lines.model()->index(row, column).data().toString();
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(text) + 8, lines.columnWidth(column))
        << text.toStdString();
  }

  auto& detail = OpenGraph<RowDetailWindow>(Command::RowDetail);
  for (int rows = 0; rows != detail.grid().rows();) {
    rows = detail.grid().rows();
    detail.grid().GoToRow(rows - 1);
  }
  ASSERT_EQ(detail.grid().rows(), 10000);
  const SeriesGrid& grid = detail.grid();
  // Qt's item views keep the focus frame margin and one pixel more free on each side of a text,
  // and that room is not available to the number.
  const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  for (int column = 0; column < 2; ++column) {
    const QString text = grid.model()->index(9999, column).data().toString();
    EXPECT_LE(grid.fontMetrics().horizontalAdvance(text) + margins, grid.columnWidth(column))
        << text.toStdString();
  }
}

TEST_F(Graphs, AJumpFromAGraphLeavesTheNumbersOfANarrowLineGridInSight) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  // The window and its source as narrow as they can be made, as where many windows are tiled.
  profile_->parentWidget()->resize(1, 1);
  Settle();
  // QSplitter shares out its real width in proportion to these sizes, so the first pane gets all
  // it can and the second shrinks as far as it may.
  Find<QSplitter>(*profile_, "cntMove").setSizes({10000, 0});
  Settle();
  auto& detail = OpenGraph<MethodDetailWindow>(Command::MethodDetail);
  DoubleClickColumn(detail, 2);
  const LineGrid& lines = profile_->page().lines();
  EXPECT_EQ(lines.current_line(), 6);
  EXPECT_EQ(lines.columnViewportPosition(kMarker), 0);
  EXPECT_LE(lines.columnViewportPosition(kText), lines.viewport()->width());
  EXPECT_FALSE(lines.horizontalScrollBar()->isVisible());
}

TEST_F(Graphs, TheToolBarSwitchesTheStyleAndTheZoomOfTheWindowThatIsActive) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  auto& detail = OpenGraph<MethodDetailWindow>(Command::MethodDetail);
  // A row other than the first, because a redraw that went back to row 0 would otherwise go
  // unnoticed. A change of style keeps the place, unlike RefreshRow.
  detail.grid().GoToRow(3);
  ui::ActionServer& actions = desktop().actions();
  EXPECT_TRUE(actions.GetValue(&detail.module(), Command::GraphBars));
  // Bars come last because the window starts with them; in this order each command really changes
  // the style.
  for (const auto& [command, style] : {std::pair(Command::GraphMarks, GraphStyle::Marks),
                                       {Command::GraphAboveAverage, GraphStyle::AboveAverage},
                                       {Command::GraphBars, GraphStyle::Bars}}) {
    Run(command);
    EXPECT_EQ(detail.view().graph().style, style);
    EXPECT_TRUE(actions.GetValue(&detail.module(), command));
    EXPECT_EQ(detail.grid().current_row(), 3);
    EXPECT_EQ(detail.view().marked_column(), 3);
  }
  Run(Command::GraphZoom);
  EXPECT_TRUE(detail.view().graph().zoom);
  EXPECT_TRUE(actions.GetValue(&detail.module(), Command::GraphZoom));
  Run(Command::GraphZoom);
  EXPECT_FALSE(detail.view().graph().zoom);
}

TEST_F(Graphs, WithNoBlockShownAClickOnAStyleChangesNothingAndTheZoomWaitsForTheNextBlock) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 5}));  // A comment, which never ran.
  auto& detail = OpenGraph<RowDetailWindow>(Command::RowDetail);
  ASSERT_FALSE(detail.has_block());
  QToolBar& bar = *main_window().tool_bars()[0];
  const auto box = [&](Command command) -> QAction& {
    return Find<QAction>(bar, ("cmd_" + std::to_string(static_cast<int>(command))).c_str());
  };
  const auto click = [&](Command command) {
    // A real click on a checkable button flips the button by itself. Only this way does the test
    // see that the tool bar puts it back when the window has not taken the style.
    QTest::mouseClick(bar.widgetForAction(&box(command)), Qt::LeftButton);
    Settle();
  };
  click(Command::GraphMarks);
  click(Command::GraphZoom);
  EXPECT_EQ(detail.style(), GraphStyle::Bars);
  EXPECT_TRUE(box(Command::GraphBars).isChecked());
  EXPECT_FALSE(box(Command::GraphMarks).isChecked());
  EXPECT_TRUE(detail.zoom());
  EXPECT_TRUE(box(Command::GraphZoom).isChecked());
  EXPECT_FALSE(detail.view().graph().zoom) << "not drawn again";

  profile_->page().lines().GoToLine(7);
  ASSERT_TRUE(detail.has_block());
  EXPECT_TRUE(detail.view().graph().zoom);
  click(Command::GraphMarks);
  EXPECT_EQ(detail.view().graph().style, GraphStyle::Marks);
  EXPECT_TRUE(box(Command::GraphMarks).isChecked());
  EXPECT_FALSE(box(Command::GraphBars).isChecked());
}

TEST_F(Graphs, TheMethodDetailShowsTheLinesOfTheViewAndMovesTheProfileWindowsLine) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  auto& detail = OpenGraph<MethodDetailWindow>(Command::MethodDetail);
  EXPECT_THAT(Rows(detail), ElementsAre("4|0.000000", "5|0.000000", "6|0.400000", "7|0.700000"));
  EXPECT_EQ(Background(detail, 3, 0), Qt::red);
  // The sum of 1.1 s over four lines gives the average of 0.275. The shortest time is 0.4, as the
  // two lines with a time of 0 do not count for it.
  EXPECT_EQ(Labels(detail), "0.700000 0.275000 0.400000");
  EXPECT_EQ(detail.view().graph().headroom, 10);
  auto& rows = OpenGraph<RowDetailWindow>(Command::RowDetail);

  detail.BringToFront();
  detail.grid().GoToRow(2);
  detail.grid().setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(profile_->page().current_line(), 7) << "Enter is no double click here";
  DoubleClickColumn(detail, 2);
  EXPECT_EQ(profile_->page().current_line(), 6);
  EXPECT_THAT(Rows(rows), ElementsAre("1|0.100000", "2|0.300000"));
  EXPECT_TRUE(detail.grid().hasFocus());

  // It follows the view that is shown: now that of the run of line 2 of the main program.
  profile_->ShowPage(profile_->call_page());
  EXPECT_THAT(Rows(detail), IsEmpty());
  ASSERT_TRUE(profile_->JumpTo({Calls, 1, 2}));
  EXPECT_THAT(Rows(detail), ElementsAre("1|0.100000", "2|1.300000", "3|0.200000"));
}

TEST_F(Graphs, TheMethodViewShowsTheRunsFromTheCallerThatIsChosen) {
  Write("app/main.prg",
        test::Crlf({"DO a", "DO b", "", "PROCEDURE a", "x=1", "PROCEDURE b", "DO a"}));
  std::string log;
  for (const char* step : {"0.1,,main,1,c:\\app\\main.fxp,1", "0.2,,a,5,c:\\app\\main.fxp,2",
                           "0.1,,main,2,c:\\app\\main.fxp,1", "0.1,,b,7,c:\\app\\main.fxp,2",
                           "0.3,,a,5,c:\\app\\main.fxp,3"}) {
    log += std::string(step) + "\r\n";
  }
  Use(Open(Write("app/main.log", log)));
  ASSERT_TRUE(profile_->JumpTo({Sources, 2}));
  auto& view = OpenGraph<MethodViewWindow>(Command::MethodView);
  EXPECT_THAT(Rows(view), ElementsAre("0.200000", "0.300000"));

  auto& callers = Find<QComboBox>(*profile_, "cboParent");
  ASSERT_EQ(callers.count(), 3);
  // QComboBox emits activated only for a choice made by the user, so after setting the index the
  // signal has to be sent by hand.
  callers.setCurrentIndex(2);
  Q_EMIT callers.activated(2);
  Settle();
  EXPECT_THAT(Rows(view), ElementsAre("0.300000"));

  view.BringToFront();
  view.grid().setFocus();
  Press(Qt::Key_Return);
  ASSERT_EQ(&profile_->page(), &profile_->call_page());
  // The runs are numbered in the order of the log: main is 1, its call of a is 2, b is 3. The run
  // of a with 0.3 s was therefore called from run 3.
  EXPECT_EQ(profile_->call_page().run()->caller_id, 3);

  profile_->ShowPage(profile_->source_page());
  EXPECT_EQ(&OpenGraph<MethodViewWindow>(Command::MethodView), &view);
  EXPECT_EQ(workspace().documents.windows().size(), 2);
}

TEST_F(Graphs, ARepairOfTheCallTreeRefillsTheGraphs) {
  Use(OpenDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  auto& rows = OpenGraph<RowDetailWindow>(Command::RowDetail);
  auto& runs = OpenGraph<MethodViewWindow>(Command::MethodView);
  profile_->BringToFront();
  Run(Command::RepairCallTree);
  ASSERT_EQ(&profile_->page(), &profile_->source_page());
  profile_->page().lines().GoToLine(7);
  EXPECT_THAT(Rows(rows), ElementsAre("1|0.200000", "2|0.500000"));
  // A run's time is the sum of its lines: 0.1 + 0.2 for the first run and 0.3 + 0.5 for the
  // second.
  EXPECT_THAT(Rows(runs), ElementsAre("0.300000", "0.800000"));
  DoubleClickColumn(runs, 1);
  EXPECT_EQ(profile_->queries().NumberOf(*profile_->call_page().run()), 2);
}

TEST_F(Graphs, ClosingAProfileClosesAllItsWindows) {
  Use(OpenDemo());
  ProfileWindow& other = Open(WriteDemo());
  ASSERT_TRUE(profile_->JumpTo({Sources, 2, 7}));
  for (const Command command : {Command::Analysis, Command::Analysis, Command::Statistics,
                                Command::Statistics, Command::Search, Command::Search,
                                Command::RowDetail, Command::MethodView, Command::MethodDetail}) {
    profile_->BringToFront();
    Run(command);
  }
  // Two profile windows and one window for each of the nine commands. Analysis, Statistics and
  // Search open another window when they are run again.
  ASSERT_EQ(workspace().documents.windows().size(), 11);
  QTest::qWait(150);
  profile_->Release();
  Settle();
  EXPECT_THAT(workspace().documents.windows(), ElementsAre(&other));
  QTest::qWait(150);  // Nothing that was waiting for the end of a resize is left.
}

}  // namespace
}  // namespace zol::windows
