/*
 * Opens the demo profile before each test and drives the windows that list things about it:
 * searches, statistics and analyses. Text goes in through Type and clicks through Click, and
 * RowsOf turns a list into strings that can be compared. OpenWindow first brings the profile to
 * the front, because the command applies to the window in front, and takes the new window from the
 * end of the document list. Further tests cover sorting, closing a profile with its windows, and
 * requests that arrive in the middle of a run.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>

#include "profile/find.h"
#include "support/with_windows.h"
#include "ui/list_view.h"
#include "ui/number_entry.h"
#include "windows/call_page.h"
#include "windows/search_window.h"
#include "windows/source_page.h"

namespace zol {
namespace {

using test::Find;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::Command;
using ui::ListView;

/// Each row with "|" between its cells, or only the cell of one column.
test::Strings RowsOf(const ListView& list, std::optional<int> only = {}) {
  test::Strings rows;
  for (int row = 0; row < list.model()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
      // Without a chosen column value_or gives back the column itself, so each cell passes; with
      // only = 1 just column 1 does.
      if (column == only.value_or(column))
        cells << list.model()->index(row, column).data().toString();
    }
    rows.push_back(cells.join('|').toStdString());
  }
  return rows;
}

void ClickHeader(ListView& list, int column) {
  QTest::mouseClick(list.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    {list.columnViewportPosition(column) + list.columnWidth(column) / 2, 5});
}

class Lists : public test::WithWindows {
 protected:
  ui::Window& OpenWindow(Command command) {
    profile_.BringToFront();
    Run(command);
    return *workspace().documents.windows().back();
  }
  // click() does nothing on a disabled button, so a button that is not ready shows up as a wrong
  // result later and not as an error here.
  void Click(ui::Window& window, std::initializer_list<const char*> buttons) {
    window.BringToFront();
    for (const char* name : buttons) Find<QAbstractButton>(window, name).click();
    Settle();
  }
  // Press names no control, so the focus must be set first. The old text is selected and deleted,
  // and the caret ends up behind the new text, which matters for trailing blanks.
  void Type(ui::Window& window, const char* name, const char* text) {
    window.BringToFront();
    auto& control = Find(window, name);
    control.setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    QTest::keyClicks(&control, text);
  }
  ListView& PageOf(ui::Window& search) {
    return dynamic_cast<ListView&>(*Find<QTabWidget>(search, "PF").currentWidget());
  }
  test::Strings Search(ui::Window& search, const char* text) {
    Type(search, "cboText", text);
    Press(Qt::Key_Return);
    return RowsOf(PageOf(search));
  }

  windows::ProfileWindow& profile_ = OpenDemo();
};

TEST_F(Lists, ASearchFillsThePageThatIsShown) {
  ui::Window& search = OpenWindow(Command::Search);
  EXPECT_EQ(search.windowTitle(), "Search (Profile1)");
  EXPECT_TRUE(Find(search, "cboText").hasFocus());
  EXPECT_THAT(Search(search, "Y="), ElementsAre("calc|7|y=2|1"));
  PageOf(search).setFocus();
  PageOf(search).selectRow(0);
  Press(Qt::Key_Return);
  EXPECT_EQ(&profile_.page(), &profile_.source_page());
  EXPECT_EQ(profile_.page().current_line(), 7);
  EXPECT_THAT(Search(search, "note"), IsEmpty());
  // The hit is a comment line, which chkOnlyExec held back. The click turns that box off, and the
  // search is then repeated.
  Click(search, {"chkOnlyExec", "cmdFind"});
  // Kept by reference, since PageOf returns the second page once cmdAdd has added it.
  const ListView& first = PageOf(search);

  Click(search, {"cmdAdd", "opgFind1"});
  EXPECT_FALSE(Find(search, "chkOnlyExec").isEnabled());
  EXPECT_EQ(Find<QTabWidget>(search, "PF").tabText(1), "Result 2");
  EXPECT_THAT(Search(search, " TA"), ElementsAre("tail|||1"));
  EXPECT_THAT(RowsOf(first), ElementsAre("calc|5|* note|1"));
}

// Trailing blanks count while the caret stays behind them; Home or End drops them. FOR adds no
// entry beside "for", as case is ignored, but "for " is a text of its own, with 1 hit in place of
// 2.
TEST_F(Lists, TheHistoryKeepsEachTextOnceWithTheBlanksBeforeTheCaret) {
  ui::Window& search = OpenWindow(Command::Search);
  EXPECT_THAT(Search(search, "for"), testing::SizeIs(2));
  EXPECT_THAT(Search(search, "FOR"), testing::SizeIs(2));
  EXPECT_THAT(Search(search, "for "), testing::SizeIs(1));
  Type(search, "cboText", "z  ");
  Press(Qt::Key_Home);
  Press(Qt::Key_Return);
  EXPECT_THAT(workspace().find_values, ElementsAre("for", "for ", "z"));
  Type(search, "cboText", "x=1 ");
  Press(Qt::Key_End);
  Press(Qt::Key_Return);
  EXPECT_THAT(RowsOf(PageOf(search)), testing::SizeIs(1)) << "End drops the blank";

  ui::Window& later = OpenWindow(Command::Search);
  auto& box = Find<QComboBox>(later, "cboText");
  EXPECT_EQ(box.currentText(), "");
  // The second column shows the length: "for " has 4 characters, which tells it from "for".
  EXPECT_EQ(box.model()->index(1, 1).data(), "(4)");
  box.setFocus();
  // With nothing chosen yet, two Downs reach the second entry, "for ". A chosen entry keeps its
  // blank even after Home, hence 1 hit and not 2.
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Home);
  Press(Qt::Key_Return);
  EXPECT_THAT(RowsOf(PageOf(later)), testing::SizeIs(1));

  windows::ClearFindValues(workspace());
  EXPECT_THAT(workspace().find_values, IsEmpty());
  EXPECT_EQ(box.count() + Find<QComboBox>(search, "cboText").count(), 0);
}

TEST_F(Lists, ATypedTextIsTakenAsTypedEvenWhereItEqualsAnEntryOfTheList) {
  ui::Window& search = OpenWindow(Command::Search);
  EXPECT_THAT(Search(search, "o "), testing::SizeIs(2));
  EXPECT_THAT(Search(search, "do"), testing::SizeIs(1));
  // Its list has the same entries, and none of them is chosen.
  ui::Window& later = OpenWindow(Command::Search);
  struct Case {
    const char* typed;
    std::vector<Qt::Key> keys;
    size_t hits;  ///< 3 for "O", 2 for "O ".
  };
  // Home or End drops a typed blank, leaving "o" with 3 hits; without such a key "o " keeps its 2.
  // The last case deletes the blank of a chosen entry and types it again, which makes it typed
  // text, so End drops it.
  const Case cases[] = {
      {"o ", {Qt::Key_End}, 3},
      {"o ", {}, 2},
      {"o ", {Qt::Key_Home}, 3},
      // Down and Up choose the first entry, whose blank stays whatever End does.
      {"", {Qt::Key_Down, Qt::Key_Up, Qt::Key_End}, 2},
      {"", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_End}, 3},
  };
  for (ui::Window* window : {&search, &later}) {
    for (const Case& step : cases) {
      Type(*window, "cboText", step.typed);
      for (const Qt::Key key : step.keys) Press(key);
      Press(Qt::Key_Return);
      EXPECT_THAT(RowsOf(PageOf(*window)), testing::SizeIs(step.hits))
          << (window == &later) << " " << step.typed << " " << step.keys.size();
    }
  }
  EXPECT_THAT(workspace().find_values, ElementsAre("o ", "do", "o"));
}

TEST_F(Lists, ASearchIgnoresTheCaseOfLettersInTheProfilesCodePage) {
  // The literal is split because a hex escape takes in each hex digit that follows it, and the a
  // of aj is one.
  Write("app/main.prg", test::Crlf({"x = '\xC8"
                                    "aj'"}));
  Open(Write("app/main.log", test::LogOf("main:1:1")));
  // OpenWindow is not used here, as it would bring the demo to the front and search that instead.
  Run(Command::Search);
  ui::Window& search = *workspace().documents.windows().back();
  search.BringToFront();
  auto& box = Find<QComboBox>(search, "cboText");
  box.setFocus();
  box.setEditText("èAJ");  // Keys would have to be in ASCII.
  Press(Qt::Key_Return);
  EXPECT_THAT(RowsOf(PageOf(search)), ElementsAre("main|1|x = 'Èaj'|1"));
}

TEST_F(Lists, StatisticsAreLoadedOnRequestAndExportedFromAnyWindow) {
  ui::Window& window = OpenWindow(Command::Statistics);
  EXPECT_FALSE(IsOffered(Command::ExportStatistics));
  EXPECT_FALSE(Find(window, "cmdMaxCallRow").isEnabled());
  // cmdXML is clicked before the statistics are loaded, and no dialog is answered for it. After
  // the second cmdRefresh the figures must still be those of a single load.
  Click(window, {"cmdXML", "cmdRefresh", "cmdRefresh"});
  EXPECT_TRUE(IsOffered(Command::ExportStatistics));
  for (const auto& [name, text] : {std::pair{"txtAllTime", "2.000000"},
                                   {"txtMaxBusyRow", "DO calc"},
                                   {"txtMaxBusyRow_MP", "demo"},
                                   {"txtMaxBusyRow_T", "0.900000"},
                                   {"txtMaxCallMP", "calc"},
                                   {"txtMaxCallMP_P", "2"},
                                   {"txtBeginLevel", "1"},
                                   {"txtMaxLevel", "2"}}) {
    EXPECT_EQ(Find<QLineEdit>(window, name).text(), text) << name;
  }
  EXPECT_THAT(RowsOf(Find<ListView>(window, "lsvSource"), 1), ElementsAre("4 p", "2 p"));

  // The dialog is accepted with the name it proposes, demo_statistics.XML. This second window was
  // not refreshed; the statistics loaded through the first are enough.
  OnNextDialog([](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).accept(); });
  Click(OpenWindow(Command::Statistics), {"cmdXML"});
  EXPECT_TRUE(exists(In("app/demo_statistics.XML")));
}

TEST_F(Lists, EachRecordOfTheStatisticsJumpsToItsPlace) {
  ui::Window& window = OpenWindow(Command::Statistics);
  Click(window, {"cmdRefresh"});
  const auto text = [&](const char* name) { return Find<QLineEdit>(window, name).text(); };
  // Of the lines that ran twice, the one stored last.
  EXPECT_EQ(text("txtMaxCallRow"), "y=2");
  EXPECT_EQ(text("txtMaxCallRow_MP"), "calc");
  EXPECT_EQ(text("txtMaxCallRow_P"), "2");
  const auto caption = [&] { return Find<QLineEdit>(profile_.page(), "txtCaption").text(); };

  // The call page was never shown before.
  Click(window, {"cmdMaxBusyRow"});
  // Busy records lead to the call page, call counts to the source page. The page is asserted each
  // time because the caption and the line read next come from whichever page is shown.
  ASSERT_EQ(&profile_.page(), &profile_.call_page());
  EXPECT_EQ(profile_.call_page().run()->first_row, 1);
  EXPECT_EQ(profile_.page().current_line(), 2);
  Click(window, {"cmdMaxCallRow"});
  ASSERT_EQ(&profile_.page(), &profile_.source_page());
  EXPECT_EQ(caption(), "calc");
  EXPECT_EQ(profile_.page().current_line(), 7);
  Click(window, {"cmdMaxBusyMP"});
  ASSERT_EQ(&profile_.page(), &profile_.call_page());
  EXPECT_EQ(caption(), text("txtMaxBusyMP"));
  const profile::RowId first_row = profile_.call_page().run()->first_row;
  EXPECT_EQ(profile_.page().current_line(), FindRow(profile_.profile(), first_row)->line);
  Click(window, {"cmdMaxCallMP"});
  ASSERT_EQ(&profile_.page(), &profile_.source_page());
  EXPECT_EQ(caption(), "calc");
}

TEST_F(Lists, AnAnalysisIsExportedAndOpenedAgain) {
  ui::Window& window = OpenWindow(Command::Analysis);
  Type(window, "txtRTOd", "0.3");
  Click(window, {"chkRT", "chkMT", "chkMTS", "chkMTF", "opgMT3", "opgMTO1"});
  Type(window, "txtMTOd", "0.4");
  Type(window, "txtMTDo", "1.1");
  Click(window, {"cmdAnalyze"});
  const auto rows = RowsOf(Find<ListView>(window, "lsvAnalyze"));
  // The shares refer to a total of 2.0, so 0.9 gives 45 percent. calc ran 2 times for 1.1, which
  // is 0.55 on average and 55 percent. This 1.1 and the 0.4 of tail equal the limits typed above,
  // so a value on a limit is included.
  EXPECT_THAT(
      rows,
      ElementsAre("demo||0.900000||45.000000|2|DO calc|1", "calc||0.500000||25.000000|7|y=2|2",
                  "demo||0.400000||20.000000|2|DO calc|3", "tail||0.400000||20.000000|9|z=3|4",
                  "tail|1|0.400000||20.000000|||5", "calc|2|1.100000|0.550000|55.000000|||6"));
  OnNextDialog([](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).accept(); });
  Run(Command::ExportAnalysis);

  ui::Window& other = OpenWindow(Command::Analysis);
  EXPECT_FALSE(Find(other, "txtMTDo").isVisible());
  OnNextDialog([this](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Open analysis export");
    Find<QLineEdit>(dialog, "fileNameEdit").setText(ui::PathToQt(In("app/demo_analyze.XML")));
    dynamic_cast<QDialog&>(dialog).accept();
  });
  Run(Command::OpenAnalysis);
  EXPECT_EQ(RowsOf(Find<ListView>(other, "lsvAnalyze")), rows);
  EXPECT_TRUE(Find(other, "txtMTDo").isVisible());
  EXPECT_FALSE(Find(other, "spnMTF").isEnabled());
  Click(other, {"cmdAnalyze"});  // With the criteria that came from the file.
  EXPECT_EQ(RowsOf(Find<ListView>(other, "lsvAnalyze")), rows);

  // Clicking both boxes again switches them off. The refusal must leave the rows already shown in
  // place.
  Click(other, {"chkRT", "chkMT", "cmdAnalyze"});
  EXPECT_EQ(main_window().statusBar()->currentMessage(), "Nothing is chosen to be analysed.");
  EXPECT_EQ(RowsOf(Find<ListView>(other, "lsvAnalyze")), rows);
}

TEST_F(Lists, HomeAndEndGoToTheFirstAndTheLastItemOfEveryList) {
  ui::Window& search = OpenWindow(Command::Search);
  Search(search, "=");
  ui::Window& statistics = OpenWindow(Command::Statistics);
  Click(statistics, {"cmdRefresh"});
  ui::Window& analysis = OpenWindow(Command::Analysis);
  Click(analysis, {"chkRP", "cmdAnalyze"});
  for (ListView* list : {&PageOf(search), &Find<ListView>(statistics, "lsvSource"),
                         &Find<ListView>(analysis, "lsvAnalyze")}) {
    SCOPED_TRACE(list->objectName().toStdString());
    const int last = list->model()->rowCount() - 1;
    // With a single row Home and End would lead to the same place and prove nothing, and row 1
    // selected below would not exist.
    ASSERT_GT(last, 0);
    ui::Window::Of(list)->BringToFront();
    list->setFocus();
    list->selectRow(1);
    for (const auto& [key, row] : {std::pair(Qt::Key_End, last), {Qt::Key_Home, 0}}) {
      Press(key);
      EXPECT_EQ(list->currentIndex().row(), row);
      EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
      EXPECT_TRUE(list->selectionModel()->isRowSelected(row));
    }
  }
}

TEST_F(Lists, TheListWindowsFollowTheNameOfTheirProfile) {
  const ui::Window& statistics = OpenWindow(Command::Statistics);
  const ui::Window& search = OpenWindow(Command::Search);
  EXPECT_EQ(statistics.windowTitle(), "Statistics (Profile1)");
  AnswerNextFileDialog("app/demo.zol");
  // Run on the profile window itself, since a list window was opened last and is in front.
  ASSERT_EQ(profile_.Run(Command::SaveAs), ui::ActionResult::Ok);
  const QString name = ui::PathToQt(In("app/demo.zol"));
  EXPECT_EQ(statistics.windowTitle(), "Statistics (" + name + ")");
  EXPECT_EQ(search.windowTitle(), "Search (" + name + ")");
}

TEST_F(Lists, EachColumnSortsByValueAndRemembersItsDirection) {
  using Kind = ListView::Column::Kind;
  ui::Window& window = OpenWindow(Command::Search);
  ListView list(window, {{Text::XXF000_lsvCol4, Kind::Text},
                         {Text::XXF000_lsvCol6, Kind::Integer},
                         {Text::XXF000_lsvCol5, Kind::Ordinal}});
  // The third value numbers the items from 1, so the sorted list can be read as a string of
  // digits. The second column of item 3 is empty and must sort below the numbers.
  const std::vector<std::array<ListView::Cell, 3>> cells{
      {"b", 10.0, 1.0}, {"C", 2.0, 2.0}, {"a", {}, 3.0}, {"B", 1.0, 4.0}};
  const ListView::Items items{4, [&](size_t item, int column) { return cells[item][column]; }};
  list.SetItems(items);
  list.show();
  list.selectRow(1);
  // Each pair is a click and the order expected after it. Column 1 first sorts upwards, empty, 1,
  // 2, 10, giving 3421, then downwards. Column 2 starts downwards, as the list already stands in
  // its order. Column 0 ignores case, and the equal b and B stay as 1 before 4 in both directions.
  // A later click on a column reverses its own last direction, whatever was clicked in between.
  for (const auto& [column, order] :
       {std::pair{1, "3421"}, {1, "1243"}, {2, "4321"}, {0, "3142"}, {1, "3421"}, {0, "2143"}}) {
    ClickHeader(list, column);
    const test::Strings numbers = RowsOf(list, 2);
    EXPECT_EQ(std::accumulate(numbers.begin(), numbers.end(), std::string()), order) << column;
  }
  size_t opened = 0;
  QObject::connect(&list, &ListView::ItemOpened, [&](size_t item) { opened = item; });
  QTest::keyClick(&list, Qt::Key_Enter);
  // Items count from 0, so 1 is C. It was selected in row 1 and stands in row 0 after the last
  // sort.
  EXPECT_EQ(opened, 1) << "the selection follows its item";

  // New items are sorted at once by the last choice, column 0 downwards.
  list.SetItems(items);
  EXPECT_THAT(RowsOf(list, 0), ElementsAre("C", "b", "B", "a"));
}

TEST_F(Lists, AProfileTakesAllOfItsWindowsAlongAndLeavesThoseOfAnother) {
  windows::ProfileWindow& other = OpenDemo();
  OpenWindow(Command::Search);
  other.BringToFront();
  Run(Command::Search);
  ui::Window& kept = *workspace().documents.windows().back();
  for (Command command : {Command::Search, Command::Statistics, Command::Analysis,
                          Command::Statistics, Command::Analysis}) {
    OpenWindow(command);
  }
  // Two profiles, one search for each and five more windows for profile_ make 9.
  ASSERT_THAT(workspace().documents.windows(), testing::SizeIs(9));

  // Each window reads the profile while it closes, so the profile must be the last to go.
  profile_.Release();
  Settle();
  EXPECT_THAT(workspace().documents.windows(), ElementsAre(&other, &kept));
  EXPECT_FALSE(kept.closed());
}

TEST_F(Lists, NothingIsClosedSavedOrRepairedInTheMiddleOfARun) {
  ui::Window& window = OpenWindow(Command::Analysis);
  int attempts = 0;
  // Called for each new message in the status bar, and idle unless an operation is running. During
  // a run closing, saving and repairing must each be refused, as the analysis is still at work on
  // the profile.
  const auto interfere = [&] {
    if (!services().operations.running()) return;
    ++attempts;
    EXPECT_FALSE(window.Close());
    EXPECT_FALSE(profile_.Close());
    EXPECT_NE(profile_.Run(Command::Save), ui::ActionResult::Ok);
    EXPECT_NE(profile_.Run(Command::RepairCallTree), ui::ActionResult::Ok);
  };
  QObject::connect(main_window().statusBar(), &QStatusBar::messageChanged, &window, interfere);
  Click(window, {"chkRP", "cmdAnalyze"});
  // Without this the test would pass even if no message came during the run.
  EXPECT_GT(attempts, 0);
  EXPECT_THAT(RowsOf(Find<ListView>(window, "lsvAnalyze"), 1), ElementsAre("2", "2", "2", "2"));
}

}  // namespace
}  // namespace zol
