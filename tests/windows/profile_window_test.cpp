#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>

#include "support/with_windows.h"
#include "ui/number_entry.h"
#include "windows/call_page.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/source_page.h"

namespace zol::windows {
namespace {

using queries::SnapshotKey;
using test::Find;
using test::Strings;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ui::Command;
using enum LineModel::Column;
using enum queries::JumpTarget::Page;

class Pages : public test::WithWindows {
 protected:
  void Use(ProfileWindow& opened) { window = &opened; }
  /// Shows a program of these lines, of which those in `steps` ran.
  void UseProgram(const Strings& lines, const std::string& steps) {
    Write("app/main.prg", test::Crlf(lines));
    Use(Open(Write("app/main.log", test::LogOf(steps))));
    ASSERT_TRUE(window->JumpTo({Sources, 1}));
  }

  ProfileTree& tree() { return window->page().tree(); }
  LineGrid& grid() { return window->page().lines(); }
  std::string Box(const char* name) {
    return Find<QLineEdit>(window->page(), name).text().toStdString();
  }

  static void Click(QAbstractItemView& view, const QModelIndex& index, bool twice = false) {
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
  }
  void ClickCell(int row, int column, bool twice = false) {
    Click(grid(), grid().model()->index(row, column), twice);
    Settle();
  }
  /// Opens the nodes from the top, as many as it takes to see this one.
  void ClickNode(const QString& text) {
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      if ((*item)->text(0) == text) return Click(tree(), tree().indexFromItem(*item));
      (*item)->setExpanded(true);
    }
    FAIL() << "no node " << text.toStdString();
  }
  void TurnTo(int page) {
    auto* tabs = window->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  }
  void ChooseSecondRunOfCalc() {
    QTest::keyClick(&Find(*window, "cboParent"), Qt::Key_Down);
    for (int step = 0; step < 2; ++step) QTest::keyClick(&Find(*window, "spnRun"), Qt::Key_Up);
  }
  void Enter(Command command, int column, const char* source, bool refused = false) {
    OnNextDialog([=](QWidget& dialog) {
      Find<QComboBox>(dialog, "cboField").setCurrentIndex(column - kLine);
      auto& box = Find<QLineEdit>(dialog, "txtExpression");
      box.clear();
      QTest::keyClicks(&box, source);
      QTest::keyClick(&box, Qt::Key_Return);
    });
    if (refused) AnswerNextMessage("", QMessageBox::Ok);
    Run(command);
  }

  /// Every node that is there, indented by its depth: "+" when it is open, "*" when selected.
  Strings Nodes() {
    Strings nodes;
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      std::string node = (*item)->text(0).toStdString();
      for (const QTreeWidgetItem* above = (*item)->parent(); above; above = above->parent()) {
        node = "  " + node;
      }
      if ((*item)->isExpanded()) node += " +";
      if ((*item)->isSelected()) node += " *";
      nodes.push_back(node);
    }
    return nodes;
  }
  /// Presses a key and holds it down until it has repeated that often, as a keyboard does.
  void HoldDown(Qt::Key key, int repeats) {
    QWidget* target = desktop().dialog_parent()->focusWidget();
    QTest::simulateEvent(target, true, key, {}, {}, false);
    for (int repeat = 0; repeat < repeats; ++repeat) {
      QTest::simulateEvent(target, false, key, {}, {}, true);
      QTest::simulateEvent(target, true, key, {}, {}, true);
    }
    Settle();
  }
  void LetGo(Qt::Key key) {
    QTest::simulateEvent(desktop().dialog_parent()->focusWidget(), false, key, {}, {}, false);
    Settle();
  }

  static Strings Rows(const QTableView& view) {
    Strings rows;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < view.model()->columnCount(); ++column) {
        cells << view.model()->index(row, column).data().toString();
      }
      rows.push_back(cells.join(' ').simplified().toStdString());
    }
    return rows;
  }
  /// The numbers of the lines whose cell in that column has the colour on the screen.
  std::string Painted(QColor color, int column) {
    const QImage picture = grid().viewport()->grab().toImage();
    std::string lines;
    for (int row = 0; row < grid().model()->rowCount(); ++row) {
      const QModelIndex cell = grid().model()->index(row, column);
      if (picture.pixelColor(grid().visualRect(cell).topLeft() + QPoint(2, 2)) == color) {
        lines += cell.siblingAtColumn(kLine).data().toString().toStdString();
      }
    }
    return lines;
  }
  std::string Marked() { return Painted(Qt::blue, kMarker); }

  ProfileWindow* window = nullptr;
};

TEST_F(Pages, AMethodShowsItsLinesAndMarksBelongToOneChoiceOfRuns) {
  Use(OpenDemo());
  EXPECT_FALSE(IsOffered(Command::ToggleMark));
  // No method chosen: no run either.
  const auto& run = Find<ui::NumberEntry>(*window, "spnRun");
  EXPECT_EQ(run.value(), 0);
  EXPECT_FALSE(run.isEnabled());
  ClickNode("calc");
  EXPECT_THAT(Rows(grid()), ElementsAre("4 PROCEDURE calc", "5 * note",
                                        "6 2 0.100000 0.200000 0.400000 36.36 x=1",
                                        "7 2 0.200000 0.350000 0.700000 63.64 y=2"));
  ClickCell(3, kMarker);
  EXPECT_EQ(Marked(), "7");
  EXPECT_THAT(Box("txtSelTime"), HasSubstr("0.700000 s, 63.636364% (35.000000%)"));
  EXPECT_FALSE(IsOffered(Command::ShowInCallTree));

  std::vector<std::pair<SnapshotKey, int>> shown;
  QObject listener;
  QObject::connect(window, &ProfileWindow::LineShown, &listener,
                   [&](SnapshotKey key, int line) { shown.emplace_back(key, line); });
  ChooseSecondRunOfCalc();
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.800000 s, 40.000000%"));
  EXPECT_EQ(Marked(), "");
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown.back(), std::pair(SnapshotKey::OneRun(window->source_page().run()->id), 7));

  ClickNode("calc");
  EXPECT_EQ(Marked(), "7");
}

TEST_F(Pages, TheCallChainIsWalkedUpAndDownAndBackToTheSources) {
  Use(OpenDemo());
  ClickNode("calc");
  ChooseSecondRunOfCalc();
  Run(Command::ShowInCallTree);
  ASSERT_EQ(&window->page(), &window->call_page());
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.900000 s, run: 0.800000 s, difference: 0.100000"));

  Press(Qt::Key_Backspace);
  EXPECT_EQ(Box("txtCaption"), "demo");
  EXPECT_EQ(grid().current_line(), 2);
  EXPECT_FALSE(IsOffered(Command::GoToCaller));
  Press(Qt::Key_Home);
  EXPECT_EQ(Painted(Qt::yellow, kText), "2");
  EXPECT_FALSE(IsOffered(Command::GoToCallee));
  ClickCell(0, kText, true);

  OnNextDialog([&](QWidget&) { Press(Qt::Key_Escape); });
  ClickCell(1, kText, true);
  EXPECT_EQ(Box("txtCaption"), "demo");
  OnNextDialog([&](QWidget& dialog) {
    EXPECT_THAT(Rows(Find<QTableView>(dialog, "grdMain")), ElementsAre("0.300000 1", "0.800000 2"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtSum").text(), "1.100000");
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_Return);
  EXPECT_THAT(Box("txtTime"), HasSubstr("run: 0.300000"));

  Run(Command::ShowInSourceView);
  ASSERT_EQ(&window->page(), &window->source_page());
  EXPECT_EQ(Find<QComboBox>(*window, "cboParent").currentText(), "demo");
  EXPECT_EQ(Find<ui::NumberEntry>(*window, "spnRun").value(), 1);
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.300000"));
}

TEST_F(Pages, AnExpressionMarksTheLinesThatItMatches) {
  SetEnvironment("ZOL_CODEPAGE", "1250");
  UseProgram({"abc", std::string("\xC1") + "bcd", "  abc", "", "def"}, "main:1:1 main:5:1");
  for (const auto& [source, marked] :
       {std::pair("abc", "12"), {"*abc", "123"}, {"", ""}, {"''", "4"}, {"<>abc", "345"}}) {
    Enter(Command::MarkByExpression, kText, source);
    EXPECT_EQ(Marked(), marked) << source;
  }
  Enter(Command::MarkByExpression, kLine, "5..", true);
  EXPECT_EQ(Marked(), "345");
}

TEST_F(Pages, AStatementTakesOnlyTheFlagThatIsSetFromItsLastLine) {
  UseProgram({"a=1 + ;", "2", "b=3"}, "main:2:1 main:3:1");
  auto& lines = window->queries().SnapshotOf(window->page().key()).lines;
  lines[1].calls = true;
  Enter(Command::HighlightByExpression, kLine, "2");
  EXPECT_TRUE(lines[0].highlighted && lines[1].highlighted && !lines[2].highlighted);
  EXPECT_FALSE(lines[0].calls);

  Press(Qt::Key_Space);
  EXPECT_EQ(Marked(), "12");
  Run(Command::InvertMarks);
  EXPECT_EQ(Marked(), "3");

  OnNextDialog([](QWidget& menu) {
    const auto entries = menu.actions();
    dynamic_cast<QMenu&>(menu).setActiveAction(*std::ranges::find_if(entries, &QAction::isEnabled));
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse,
                          grid().visualRect(grid().model()->index(1, kText)).center(), {9, 9});
  QApplication::sendEvent(grid().viewport(), &event);
  EXPECT_EQ(QApplication::clipboard()->text(), "a=1 + ;\n2\n");
}

TEST_F(Pages, AFilterCanBeLiftedWhateverIsShownLater) {
  Use(OpenDemo());
  ClickNode("calc");
  ChooseSecondRunOfCalc();
  ClickCell(3, kMarker);
  Press(Qt::Key_Up);
  Run(Command::OnlyMarked);
  EXPECT_THAT(Rows(grid()), ElementsAre(HasSubstr("y=2")));
  ClickNode("calc");
  EXPECT_THAT(Rows(grid()), IsEmpty());
  QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, {3, 3});
  Press(Qt::Key_Space);

  ASSERT_TRUE(IsOffered(Command::OnlyMarked));
  Run(Command::OnlyMarked);
  EXPECT_EQ(grid().current_line(), 6);
  EXPECT_EQ(Marked(), "");
}

TEST_F(Pages, ARepairAlwaysRefillsTheCallTreeAndAMissingRunIsNoTarget) {
  Use(OpenDemo());
  EXPECT_FALSE(window->JumpTo({Calls, 99}));
  EXPECT_EQ(&window->page(), &window->source_page());
  TurnTo(1);
  tree().topLevelItem(0)->setExpanded(true);
  EXPECT_EQ(tree().topLevelItem(0)->childCount(), 2);
  Run(Command::RepairCallTree);
  ASSERT_EQ(tree().topLevelItemCount(), 2);
  EXPECT_EQ(tree().topLevelItem(0)->childCount(), 1) << "only the placeholder";

  ClickNode("calc");
  Press(Qt::Key_Down);
  Run(Command::MarkAll);
  EXPECT_EQ(Marked(), "4567");
  Run(Command::RepairCallTree);
  EXPECT_THAT(Box("txtTime"), HasSubstr("run: 0.800000"));
  EXPECT_EQ(Marked(), "");
}

TEST_F(Pages, ARepairLeavesTheSourcePageAsTheUserLeftIt) {
  Write("app/tools.prg", test::Crlf({"PROCEDURE tool", "w=4"}));
  Use(Open(Write("app/demo.log", Read(WriteDemo()) + "0.2,,tool,2,c:\\app\\tools.fxp,1\r\n")));
  for (bool opened = true; std::exchange(opened, false);) {
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      if (!(*item)->isExpanded() && (*item)->childCount() > 0) {
        (*item)->setExpanded(opened = true);
      }
    }
  }
  ClickNode("calc");
  ChooseSecondRunOfCalc();
  const Strings nodes = Nodes();
  ASSERT_THAT(nodes, Contains(HasSubstr("tool")));
  const Strings lines = Rows(grid());
  const std::string time = Box("txtTime");

  Choose(84);
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_EQ(Find<QComboBox>(*window, "cboParent").currentText(), "demo");
  EXPECT_EQ(Find<ui::NumberEntry>(*window, "spnRun").value(), 2);
  EXPECT_EQ(Rows(grid()), lines);
  EXPECT_EQ(Box("txtTime"), time);
  Run(Command::ShowInCallTree);
  EXPECT_EQ(Box("txtCaption"), "calc");
}

TEST_F(Pages, ANodeReachedByAHeldKeyIsClickedOnceWhenTheKeyComesUp) {
  Write("app/main.prg", test::Crlf({"a", "b", "", "", "PROCEDURE calc", "c", "", "d"}));
  Use(Open(Write("app/main.log", test::LongLog(8))));
  // From the last of the sources up to the first, and from the first call of calc to its fourth.
  for (const auto& [page, node, key] :
       {std::tuple(0, "main", Qt::Key_Up), {1, "calc", Qt::Key_Down}}) {
    TurnTo(page);
    ClickNode(node);
    int fills = 0;
    QObject listener;
    QObject::connect(&window->page(), &ProfilePage::Refilled, &listener, [&] { ++fills; });
    const std::string caption = Box("txtCaption");
    HoldDown(key, 2);
    EXPECT_EQ(fills, 0) << page;
    EXPECT_EQ(Box("txtCaption"), caption);
    LetGo(key);
    EXPECT_EQ(fills, 1) << page;
    ASSERT_NE(tree().currentItem(), nullptr);
    EXPECT_EQ(Box("txtCaption"), tree().currentItem()->text(0).toStdString());
  }
  EXPECT_EQ(Box("txtCaption"), "calc");
  EXPECT_EQ(window->call_page().run()->first_row, 4 * 3);
}

TEST_F(Pages, SiblingsComeAPageAtATime) {
  Write("app/main.prg", test::Crlf({"a", "b", "", "", "PROCEDURE calc", "c", "", "d"}));
  Use(Open(Write("app/main.log", test::LongLog(150))));
  TurnTo(1);
  ClickNode("main");
  Press(Qt::Key_Right);
  const QTreeWidgetItem& main = *tree().topLevelItem(0);
  ASSERT_EQ(main.childCount(), 101);
  Click(tree(), tree().indexFromItem(main.child(100)), true);
  EXPECT_EQ(main.childCount(), 150);
  // That run is selected now, but was never clicked.
  ASSERT_TRUE(window->JumpTo({Calls, 303}));
  EXPECT_EQ(Box("txtCaption"), "calc");
}

TEST_F(Pages, ACallChainAHundredThousandDeepOpensToItsBottomAndCloses) {
  std::string log;
  for (int depth = 1; depth <= 100'000; ++depth) log += test::LogOf("a:1:" + std::to_string(depth));
  Write("app/main.prg", test::Crlf({"x = x + 1"}));
  Use(Open(Write("app/deep.log", log)));
  ASSERT_TRUE(window->JumpTo({Calls, 100'000}));
  int depth = 0;
  for (const QTreeWidgetItem* item = tree().currentItem(); item != nullptr; item = item->parent()) {
    ++depth;
  }
  EXPECT_EQ(depth, 100'000);
  Run(Command::RepairCallTree);
  EXPECT_EQ(tree().currentItem()->text(0), "a");
}

TEST_F(Pages, OnlyTheTextScrollsSideways) {
  UseProgram({"a=" + std::string(300, '1')}, "main:1:1");
  Press(Qt::Key_Right);
  EXPECT_GT(grid().text_bar()->value(), 0);
  EXPECT_TRUE(grid().text_bar()->isVisible());
  EXPECT_EQ(grid().horizontalScrollBar()->maximum(), 0);
}

TEST_F(Pages, AtItsFirstSizeTheWindowShowsNumbersWholeNamesAndEightyCharactersOfSource) {
  main_window().resize(1600, 1000);  // A screen with room for the whole window.
  Settle();
  Use(OpenDemo());
  ClickNode("calc");
  Settle();
  QFont bold = grid().font();
  bold.setBold(true);
  for (int column = kLine; column < kText; ++column) {
    for (int row = 0; row < grid().model()->rowCount(); ++row) {
      const QString text = grid().model()->index(row, column).data().toString();
      EXPECT_LT(QFontMetrics(bold).horizontalAdvance(text), grid().columnWidth(column))
          << text.toStdString();
    }
  }
  const auto source_font = grid().model()->index(0, kText).data(Qt::FontRole).value<QFont>();
  EXPECT_GE(grid().columnWidth(kText),
            QFontMetrics(source_font).horizontalAdvance(QString(80, 'x')));

  for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
    const QRect place = tree().visualItemRect(*item);
    if (place.isEmpty()) continue;
    const int icon = tree().iconSize().width() + 8;
    EXPECT_LT(place.left() + icon + tree().fontMetrics().horizontalAdvance((*item)->text(0)),
              tree().viewport()->width())
        << (*item)->text(0).toStdString();
  }
}

}  // namespace
}  // namespace zol::windows
