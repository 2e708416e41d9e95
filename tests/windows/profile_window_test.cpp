/*
 * Works a profile window as a user does, with mouse, keys, menus and dialogs, and checks what its
 * tree, line grid, boxes and the output log then show. Use or UseProgram sets the one window
 * pointer that the helpers share, and tree, grid and Box always go to the page in view, so a
 * change of page changes what they answer. The caret in a source text is a control of its own on
 * top of the grid, hence the care taken over which control gets a mouse event. Handlers for
 * dialogs are queued before the step that opens the dialog.
 */
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>

#include "support/with_windows.h"
#include "ui/number_entry.h"
#include "windows/call_page.h"
#include "windows/line_columns.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/source_cell.h"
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

// A test may call Use again to turn all helpers to another profile window, as those with several
// logs do.
class Pages : public test::WithWindows {
 protected:
  void Use(ProfileWindow& opened) { window = &opened; }
  /// Shows a program of these lines, of which those in `steps` ran.
  void UseProgram(const Strings& lines, const std::string& steps) {
    Write("app/main.prg", test::Crlf(lines));
    Use(Open(Write("app/main.log", test::LogOf(steps))));
    ASSERT_TRUE(window->JumpTo({Sources, 1}));
  }

  // Belongs to the page in view, so a reference kept over a change of page still means the control
  // of the old page. Call it anew instead.
  ProfileTree& tree() { return window->page().tree(); }
  LineGrid& grid() { return window->page().lines(); }
  SourceCell& caret() { return Find<SourceCell>(grid(), "Edit1"); }
  /// The line and the column of the current cell; then where the caret is, or "grid".
  std::string Place() {
    const std::string cell = test::Show(grid().current_line(), grid().currentIndex().column());
    // A negative row means that no text has the caret.
    if (grid().caret_row() < 0) return cell + " grid";
    EXPECT_EQ(grid().caret_row(), grid().currentIndex().row());
    const QTextCursor cursor = caret().textCursor();
    return cell + " " + std::to_string(cursor.anchor()) + ":" + std::to_string(cursor.position());
  }
  /// Where the grid shows the gap before a character of the row's text: the caret shows it there.
  QPoint Before(int row, int character) {
    // The gap can be measured only in the caret's control, so the row is given the caret first.
    // That click also moves the current cell, which callers have to reckon with.
    if (grid().caret_row() != row) ClickCell(row, kText);
    QTextCursor gap(caret().document());
    gap.setPosition(character);
    return caret().viewport()->mapTo(grid().viewport(), caret().cursorRect(gap).center());
  }
  void ClickIntoText(int row, int character) {
    const QPoint at = Before(row, character);
    const auto [receiver, point] = Under(*grid().viewport(), at);
    QTest::mouseClick(receiver, Qt::LeftButton, {}, point);
    Settle();
  }
  /// As the window system does when a text without the caret is double-clicked: each press goes to
  /// what is under the mouse, and its release to the same control.
  void DoubleClickIntoText(int row) {
    const QPoint at = grid().visualRect(grid().model()->index(row, kText)).center();
    // The time stamps put the second press 150 ms after the first, however slowly the test itself
    // runs.
    for (const quint64 time : {1'000'000'000, 1'000'000'150}) {
      // Looked up again for each press, because the first one opens the caret and the second then
      // lands on that control instead of the grid.
      const auto [receiver, point] = Under(*grid().viewport(), at);
      for (const bool down : {true, false}) {
        // In Qt the buttons given with a release no longer include the button that is let go.
        QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, point,
                          receiver->mapToGlobal(point), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, {});
        event.setTimestamp(time + (down ? 0 : 50));
        QApplication::sendEvent(receiver, &event);
      }
    }
    Settle();
  }
  /// Drags over the text of a row from the gap before one character to that before another.
  void DragInText(int row, int from, int to) {
    const QPoint start = Before(row, from);
    const QPoint end = Before(row, to);
    // Both points are measured with the caret in the row. This click takes the caret away again,
    // so that the drag begins on a bare grid, as the first one of a user does.
    ClickCell(row, kLine);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(grid().viewport(), (start + end) / 2);
    QTest::mouseMove(grid().viewport(), end);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, end);
    Settle();
  }
  /// The text of a box: of one line, or of as many as it needs.
  std::string Box(const char* name) {
    const QWidget& box = Find(window->page(), name);
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&box)) {
      return lines->toPlainText().toStdString();
    }
    // The cast to a reference throws when the control is neither kind of box, so a wrong name
    // cannot pass as an empty text.
    return dynamic_cast<const QLineEdit&>(box).text().toStdString();
  }

  /// The control that gets the mouse at that point of a widget, and the point in it.
  static std::pair<QWidget*, QPoint> Under(QWidget& widget, QPoint at) {
    // childAt gives null where no child lies at the point, and then the widget itself gets the
    // event.
    QWidget* child = widget.childAt(at);
    return child ? std::pair(child, child->mapFrom(&widget, at)) : std::pair(&widget, at);
  }
  static void Click(QAbstractItemView& view, const QModelIndex& index, bool twice = false) {
    // An index outside the visible part has no place that a mouse could reach, so it is scrolled
    // into view before the point is taken.
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    const auto [first, point] = Under(*view.viewport(), at);
    QTest::mouseClick(first, Qt::LeftButton, {}, point);
    // The second click goes to what the first one opened.
    const auto [second, again] = Under(*view.viewport(), at);
    if (twice) QTest::mouseDClick(second, Qt::LeftButton, {}, again);
  }
  void ClickCell(int row, int column, bool twice = false) {
    Click(grid(), grid().model()->index(row, column), twice);
    Settle();
  }
  /// Cut, Copy, Paste and Select All as the Edit menu opens.
  Strings EditEntries() {
    // The first three entries of the menu are passed over. An entry that is disabled comes in
    // square brackets, as in "[Cut]".
    const Strings entries = Entries(3);
    return {entries.begin() + 3, entries.begin() + 7};
  }
  /// Right-clicks at a point of the grid, and chooses the entry with that text. Gives the entries
  /// that were enabled.
  Strings FromMenu(QPoint at, const std::string& choice) {
    const auto [receiver, point] = Under(*grid().viewport(), at);
    return FromContextMenu(*receiver, point, choice);
  }
  /// Opens the nodes from the top, as many as it takes to see this one.
  void ClickNode(const QString& text) {
    // The iterator goes from a node to its children next, and opening a node fills it. Nodes that
    // did not exist when the loop began are therefore reached as well. Of several nodes with the
    // same text the first one from the top is clicked.
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      if ((*item)->text(0) == text) return Click(tree(), tree().indexFromItem(*item));
      (*item)->setExpanded(true);
    }
    FAIL() << "no node " << text.toStdString();
  }
  void TurnTo(int page) {
    // Tab 0 is the page of the sources and tab 1 that of the calls.
    auto* tabs = window->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  }
  void ChooseSecondRunOfCalc() {
    // One step down goes from all callers to the first caller, and two steps up take the number of
    // the run from 0 to 2. Each of these keys refills the page.
    QTest::keyClick(&Find(*window, "cboParent"), Qt::Key_Down);
    for (int step = 0; step < 2; ++step) QTest::keyClick(&Find(*window, "spnRun"), Qt::Key_Up);
  }
  void Enter(Command command, int column, const char* source, bool refused = false) {
    // Queued before Run, since the dialog holds the command until it is closed. The values are
    // captured by copy because the handler runs later.
    OnNextDialog([=](QWidget& dialog) {
      // The list of fields begins with the column of the line number, so kLine is entry 0.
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
      // Qt reports each repeat of a held key as a release and a press, both flagged as repeats.
      // The one release without that flag is left to LetGo.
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
      // Runs of blanks are folded into one, so the empty cells of a line that never ran leave no
      // trace: "4 PROCEDURE calc".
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
      // Two pixels in from the corner is past the border of the cell and normally still clear of
      // its text, so the pixel shows the background.
      if (picture.pixelColor(grid().visualRect(cell).topLeft() + QPoint(2, 2)) == color) {
        lines += cell.siblingAtColumn(kLine).data().toString().toStdString();
      }
    }
    return lines;
  }
  std::string Marked() { return Painted(Qt::blue, kMarker); }
  /// Drags the right edge of a column's header to that point of the grid, as the mouse does.
  void DragEdge(int column, int to) {
    QHeaderView& header = *grid().horizontalHeader();
    // The last pixel of the section, which a header takes as the grip of its right edge.
    const int edge = header.sectionViewportPosition(column) + header.sectionSize(column) - 1;
    const int middle = header.height() / 2;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, {edge, middle});
    QTest::mouseMove(header.viewport(), {(edge + to) / 2, middle});
    QTest::mouseMove(header.viewport(), {to, middle});
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, {to, middle});
    Settle();
  }

  // Not owned, and null until Use is called.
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
  // The call tree is made of single runs, so there is nothing to show there while all runs are
  // added up.
  EXPECT_FALSE(IsOffered(Command::ShowInCallTree));

  std::vector<std::pair<SnapshotKey, int>> shown;
  // Declared after the vector that the slot writes to, so it is destroyed first and the connection
  // ends before the vector is gone.
  QObject listener;
  QObject::connect(window, &ProfileWindow::LineShown, &listener,
                   [&](SnapshotKey key, int line) { shown.emplace_back(key, line); });
  ChooseSecondRunOfCalc();
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.800000 s, 40.000000%"));
  EXPECT_EQ(Marked(), "");
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown.back(), std::pair(SnapshotKey::OneRun(window->source_page().run()->id), 7));

  // Back to all runs, where the mark was set. Marks belong to the key of the snapshot, so those of
  // one choice neither show in another nor get lost.
  ClickNode("calc");
  EXPECT_EQ(Marked(), "7");
}

TEST_F(Pages, AClickOnTheGridOutsideTheCellsTogglesTheMarkOfTheCurrentLine) {
  Use(OpenDemo());
  ClickNode("calc");
  ClickCell(3, kLine);
  EXPECT_EQ(Marked(), "") << "only the marker cell marks";
  const QRect last = grid().visualRect(grid().model()->index(3, kText));
  const QPoint below(grid().columnViewportPosition(kLine) + 5, last.bottom() + 20);
  const QPoint beside(last.right() + 5, last.center().y());
  // Without free room to the right of the last column the second point would not be outside the
  // cells, and the test would prove nothing.
  ASSERT_LT(beside.x(), grid().viewport()->width());
  // Three clicks in turn set, clear and set the mark again, so a click that did nothing would show
  // up at each step.
  for (const auto& [at, marked] : {std::pair(below, "7"), {beside, ""}, {below, "7"}}) {
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(Marked(), marked) << at.x() << "," << at.y();
    EXPECT_EQ(grid().current_line(), 7);
    // A Qt item view may drop its selection on a click beside its cells; here the row has to stay
    // selected.
    EXPECT_TRUE(grid().selectionModel()->isRowSelected(3, {}));
  }
  EXPECT_THAT(Box("txtSelTime"), HasSubstr("0.700000 s"));
}

TEST_F(Pages, TheCallChainIsWalkedUpAndDownAndBackToTheSources) {
  Use(OpenDemo());
  ClickNode("calc");
  ChooseSecondRunOfCalc();
  Run(Command::ShowInCallTree);
  ASSERT_EQ(&window->page(), &window->call_page());
  // The difference is that of the two times before it, 0.9 s less 0.8 s.
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.900000 s, run: 0.800000 s, difference: 0.100000"));

  Press(Qt::Key_Backspace);
  EXPECT_EQ(Box("txtCaption"), "demo");
  // The way up ends on the line that made the call, not on the first line of the caller.
  EXPECT_EQ(grid().current_line(), 2);
  EXPECT_FALSE(IsOffered(Command::GoToCaller));
  Press(Qt::Key_Home);
  EXPECT_EQ(Painted(Qt::yellow, kText), "2");
  EXPECT_FALSE(IsOffered(Command::GoToCallee));
  // No dialog handler is queued here, because a double click on a line without callees must open
  // none.
  ClickCell(0, kText, true);

  OnNextDialog([&](QWidget&) { Press(Qt::Key_Escape); });
  ClickCell(1, kText, true);
  EXPECT_EQ(Box("txtCaption"), "demo");
  OnNextDialog([&](QWidget& dialog) {
    // One row for each run, with its time and number; 0.3 and 0.8 add up to the 1.1 in the box
    // below. Return takes the first row, hence run 1 afterwards.
    EXPECT_THAT(Rows(Find<QTableView>(dialog, "grdMain")), ElementsAre("0.300000 1", "0.800000 2"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtSum").text(), "1.100000");
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_Return);
  EXPECT_THAT(Box("txtTime"), HasSubstr("run: 0.300000"));

  Run(Command::ShowInSourceView);
  // The caller and the number of the run come along to the page of the sources, so the same run is
  // shown there and not the sum of all runs.
  ASSERT_EQ(&window->page(), &window->source_page());
  EXPECT_EQ(Find<QComboBox>(*window, "cboParent").currentText(), "demo");
  EXPECT_EQ(Find<ui::NumberEntry>(*window, "spnRun").value(), 1);
  EXPECT_THAT(Box("txtTime"), HasSubstr("0.300000"));
}

TEST_F(Pages, AnExpressionMarksTheLinesThatItMatches) {
  // Has to be set before the log is opened, as it decides how the byte at the start of the second
  // line is read: in code page 1250 that is an A with an acute accent.
  SetEnvironment("ZOL_CODEPAGE", "1250");
  UseProgram({"abc", std::string("\xC1") + "bcd", "  abc", "", "def"}, "main:1:1 main:5:1");
  for (const auto& [source, marked] :
       {std::pair("abc", "12"), {"*abc", "123"}, {"", ""}, {"''", "4"}, {"<>abc", "345"}}) {
    Enter(Command::MarkByExpression, kText, source);
    EXPECT_EQ(Marked(), marked) << source;
  }
  // An expression that cannot be understood brings up a message and leaves the marks of the last
  // one, "345", untouched.
  Enter(Command::MarkByExpression, kLine, "5..", true);
  EXPECT_EQ(Marked(), "345");
}

TEST_F(Pages, AStatementTakesOnlyTheFlagThatIsSetFromItsLastLine) {
  // The semicolon carries the first line on into the second, so the two are one statement, and the
  // log names only its last line.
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
    // The first enabled entry turns out to be the copy, as the clipboard shows below. It takes the
    // whole statement although only its second line was clicked.
    dynamic_cast<QMenu&>(menu).setActiveAction(*std::ranges::find_if(entries, &QAction::isEnabled));
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse,
                          grid().visualRect(grid().model()->index(1, kText)).center(), {9, 9});
  QApplication::sendEvent(grid().viewport(), &event);
  EXPECT_EQ(QApplication::clipboard()->text(), "a=1 + ;\n2\n");
}

TEST_F(Pages, TheCaretSelectsAndCopiesASourceTextButNeverChangesIt) {
  UseProgram({"x = 1 + 2", "\ty = 3"}, "main:1:1 main:2:1");
  const Strings lines = Rows(grid());
  DragInText(0, 4, 9);
  EXPECT_EQ(Place(), "1 7 4:9");
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1 + 2");

  // Keys that cut, paste, delete or type in an ordinary editor. The text, the selection and the
  // grid's rows must all come through them unchanged.
  for (const auto& [key, modifiers] : {std::pair(Qt::Key_X, Qt::ControlModifier),
                                       {Qt::Key_V, Qt::ControlModifier},
                                       {Qt::Key_Delete, Qt::NoModifier},
                                       {Qt::Key_Backspace, Qt::ShiftModifier},
                                       {Qt::Key_Insert, Qt::ShiftModifier},
                                       {Qt::Key_C, Qt::NoModifier}}) {
    Press(key, modifiers);
  }
  EXPECT_EQ(caret().toPlainText(), "x = 1 + 2");
  EXPECT_EQ(Place(), "1 7 4:9");
  EXPECT_EQ(Rows(grid()), lines);

  // A tab is copied as it is, where the grid shows blanks.
  DragInText(1, 0, 2);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "\ty");
}

TEST_F(Pages, TheCaretLeavesTheKeysThatMoveFromLineToLineToTheGrid) {
  UseProgram({"a = 1", "  bb = 22", "c = 3", "d = 4"}, "main:1:1 main:2:1 main:3:1 main:4:1");
  struct Case {
    int row;
    int character;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* place;  ///< Line and column, and then the caret's anchor and position.
  };
  // Column 7 is the text and 6 the one before it. Up and down keep the caret's character as far as
  // the new text is long enough: from gap 8 of "  bb = 22" down to "c = 3" it ends at gap 5.
  // Without its indent the second line has 7 characters, so Right leaves it from gap 6.
  const Case cases[] = {
      {1, 3, Qt::Key_Up, {}, "1 7 3:3"},
      {1, 8, Qt::Key_Down, {}, "3 7 5:5"},
      {0, 2, Qt::Key_PageDown, {}, "4 7 2:2"},
      {3, 4, Qt::Key_PageUp, {}, "1 7 4:4"},
      {3, 2, Qt::Key_Home, {}, "1 7 2:2"},
      {0, 2, Qt::Key_End, {}, "4 7 2:2"},
      // There is no caller and no callee on this page, and the text cannot be changed.
      {1, 3, Qt::Key_Backspace, {}, "2 7 3:3"},
      {1, 3, Qt::Key_Return, {}, "2 7 3:3"},
      {1, 5, Qt::Key_Home, Qt::ShiftModifier, "2 7 5:0"},
      {1, 0, Qt::Key_Left, {}, "2 6 grid"},
      {1, 1, Qt::Key_Left, {}, "2 7 0:0"},
      {0, 4, Qt::Key_Right, {}, "1 7 grid"},
      {0, 3, Qt::Key_Right, {}, "1 7 4:4"},
      // An indented line is left one character before the end of its text without the indent.
      {1, 6, Qt::Key_Right, {}, "2 7 grid"},
      {1, 7, Qt::Key_Right, {}, "2 7 8:8"},
      {1, 6, Qt::Key_Right, Qt::ShiftModifier, "2 7 6:7"},
  };
  for (const Case& step : cases) {
    ClickIntoText(step.row, step.character);
    Press(step.key, step.modifiers);
    EXPECT_EQ(Place(), step.place) << step.row << " " << step.character << " " << step.key;
  }
  // The text that is entered from the column before it is selected whole.
  ClickCell(1, kPercent);
  Press(Qt::Key_Right);
  EXPECT_EQ(Place(), "2 7 0:9");
  EXPECT_TRUE(caret().hasFocus());
  // With the caret open, Space still marks the line, and the selection stays as it was.
  Press(Qt::Key_Space);
  EXPECT_EQ(Marked(), "2");
  EXPECT_EQ(Place(), "2 7 0:9");
}

TEST_F(Pages, FromTheCaretEnterGoesIntoTheCalleeAndBackspaceBackAndTheRowKeepsItsColours) {
  Use(OpenDemo());
  ASSERT_TRUE(window->JumpTo({Calls, 1}));
  const auto colour = [&](int row, int column) {
    const QRect cell = grid().visualRect(grid().model()->index(row, column));
    return grid().viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
  };
  ClickCell(1, kLine);
  // Taken while the row is current without a caret, as the colour that the caret's control must
  // then match. The comparison with row 0 rules out that all rows simply look alike.
  const QColor row_colour = colour(1, kText);
  ClickIntoText(1, 3);
  EXPECT_EQ(colour(1, kText), row_colour);
  EXPECT_EQ(colour(1, kPercent), row_colour);
  EXPECT_NE(colour(0, kText), row_colour);

  Press(Qt::Key_Backspace, Qt::ShiftModifier);
  EXPECT_EQ(Box("txtCaption"), "demo");
  OnNextDialog([&](QWidget&) { Press(Qt::Key_Return); });
  Press(Qt::Key_Return);
  EXPECT_EQ(Box("txtCaption"), "calc");
  // The caret does not come along into the callee; the grid takes the keys there.
  EXPECT_TRUE(grid().hasFocus());
  ClickIntoText(2, 1);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Box("txtCaption"), "demo");
  EXPECT_EQ(grid().current_line(), 2);
  OnNextDialog([&](QWidget&) { Press(Qt::Key_Return); });
  DoubleClickIntoText(1);
  EXPECT_EQ(Box("txtCaption"), "calc");
}

TEST_F(Pages, TheMenuOfASourceTextSelectsAllOfItAndCopiesWhatIsSelected) {
  UseProgram({"a=1 + ;", "2", "b=3"}, "main:2:1 main:3:1");
  const auto text_of = [&](int row) {
    return grid().visualRect(grid().model()->index(row, kText)).center();
  };
  EXPECT_THAT(FromMenu(text_of(1), "Select All"), ElementsAre("Copy", "Select All", "Zoom..."));
  // The text "2" has one character, so all of it is gap 0 to gap 1. The menu has opened the caret
  // to show that selection.
  EXPECT_EQ(Place(), "2 7 0:1");
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "2");

  DragInText(0, 0, 3);
  // The right click falls on the row that has the selection, so the selection survives it and Copy
  // takes just that part.
  FromMenu(text_of(0), "Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "a=1");
  // Without a selection in the row, Copy takes the statement with a line break after it. For the
  // second line, further down, that means both lines of the statement.
  FromMenu(text_of(2), "Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "b=3\n");
  FromMenu(text_of(1), "Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "a=1 + ;\n2\n");

  // A number is only read: it can be selected and copied.
  const QModelIndex hits = grid().model()->index(2, kCount);
  EXPECT_THAT(FromMenu(grid().visualRect(hits).center(), "Select All"),
              ElementsAre("Copy", "Select All"));
  // The right click has made the cell the current one, and so Copy gives its number.
  EXPECT_EQ(grid().currentIndex(), hits);
  FromMenu(grid().visualRect(hits).center(), "Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "1");
}

TEST_F(Pages, TheEditMenuAndItsKeysCopyAndSelectTheCurrentCell) {
  UseProgram({"a=1", "b=2"}, "main:1:1 main:2:1 main:2:1");
  ClickCell(1, kCount);
  ASSERT_TRUE(grid().hasFocus());
  EXPECT_THAT(EditEntries(), ElementsAre("[Cut]", "Copy", "[Paste]", "Select All"));
  // Emptied, so that a copy which does nothing cannot pass on a text left from before.
  QApplication::clipboard()->clear();
  Choose(28);
  EXPECT_EQ(QApplication::clipboard()->text(), "2");
  ClickCell(0, kCount);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1");

  // In the source text they act as the cell's own menu does.
  ClickCell(1, kLine);
  // Made current without a click, since a click would open the caret by itself and hide whether
  // the menu does so.
  grid().setCurrentIndex(grid().model()->index(1, kText));
  Choose(30);
  EXPECT_EQ(Place(), "2 7 0:3");
  EXPECT_TRUE(caret().hasFocus());
}

TEST_F(Pages, WithTheCaretOpenTheKeysAndBothMenusCopyTheSelectionOrElseTheStatement) {
  UseProgram({"a=1 + ;", "22", "b=3"}, "main:2:1 main:3:1");
  const QPoint text = grid().visualRect(grid().model()->index(1, kText)).center();
  const std::pair<const char*, std::function<void()>> copies[]{
      {"Ctrl+C", [&] { Press(Qt::Key_C, Qt::ControlModifier); }},
      {"Edit > Copy", [&] { Choose(28); }},
      {"the cell's menu", [&] { FromMenu(text, "Copy"); }},
  };
  for (const auto& [how, copy] : copies) {
    // A click leaves the caret without a selection, so each of the three ways must copy the whole
    // statement. After the drag the same three must copy only the one character.
    ClickIntoText(1, 1);
    ASSERT_TRUE(caret().hasFocus()) << how;
    EXPECT_THAT(EditEntries(), ElementsAre("[Cut]", "Copy", "[Paste]", "Select All")) << how;
    QApplication::clipboard()->clear();
    copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "a=1 + ;\n22\n") << how;
    DragInText(1, 0, 1);
    copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "2") << how;
  }
}

TEST_F(Pages, InTheTreeTheEditMenuCopiesAndSelectsTheNodeAsItsKeysDo) {
  Use(OpenDemo());
  ClickNode("calc");
  ASSERT_TRUE(tree().hasFocus());
  EXPECT_THAT(EditEntries(), ElementsAre("[Cut]", "Copy", "[Paste]", "Select All"));
  QApplication::clipboard()->clear();
  Choose(28);
  EXPECT_EQ(QApplication::clipboard()->text(), "calc");
  Press(Qt::Key_Up);
  const QString above = tree().currentItem()->text(0);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), above);
  // What there is to select of a node is the node itself, which Ctrl+Space leaves unselected.
  for (const std::function<void()>& select_all : std::initializer_list<std::function<void()>>{
           [&] { Choose(30); }, [&] { Press(Qt::Key_A, Qt::ControlModifier); }}) {
    Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_FALSE(tree().currentItem()->isSelected());
    select_all();
    EXPECT_THAT(tree().selectedItems(), ElementsAre(tree().currentItem()));
    EXPECT_EQ(Box("txtCaption"), tree().currentItem()->text(0).toStdString());
  }
}

TEST_F(Pages, InABoxTheEditMenuCopiesTheSelectionAsItsKeysDo) {
  Use(OpenDemo());
  ClickNode("calc");
  auto& box = dynamic_cast<QLineEdit&>(Find(window->page(), "txtCaption"));
  QTest::mouseClick(&box, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(box.hasFocus());
  // Nothing is selected after a click into the box, so Copy is disabled until Select All has been
  // chosen.
  EXPECT_THAT(EditEntries(), ElementsAre("[Cut]", "[Copy]", "[Paste]", "Select All"));
  Choose(30);
  EXPECT_THAT(EditEntries(), ElementsAre("[Cut]", "Copy", "[Paste]", "Select All"));
  // A menu opened by keyboard takes the keys from the box until its entry is chosen.
  main_window().menuBar()->setFocus(Qt::MenuBarFocusReason);
  // The box has lost the focus and gets it back. Its selection has to outlive both, or the entry
  // chosen next would find nothing to copy.
  box.setFocus(Qt::PopupFocusReason);
  QApplication::clipboard()->clear();
  Choose(28);
  EXPECT_EQ(QApplication::clipboard()->text(), "calc");
}

TEST_F(Pages, OnlyMarkingByAConditionAddsUpTheSelectedTime) {
  UseProgram({"a=1", "b=2"}, "main:1:1 main:2:1");
  Run(Command::ClearMarks);
  const std::string cleared = Box("txtSelTime");
  EXPECT_THAT(cleared, HasSubstr(" 0 s, 0%"));
  Enter(Command::HighlightByExpression, kLine, "1");
  // The highlight is really there in the snapshot, so the unchanged box below means that
  // highlighting adds no time, and not that the condition failed to match.
  EXPECT_TRUE(window->queries().SnapshotOf(window->page().key()).lines[0].highlighted);
  EXPECT_EQ(Box("txtSelTime"), cleared);
  Enter(Command::MarkByExpression, kLine, "1");
  EXPECT_EQ(Marked(), "1");
  EXPECT_NE(Box("txtSelTime"), cleared);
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
  // The filter stays on, but the mark belongs to run 2. All runs together have no marked line, so
  // the grid is empty.
  EXPECT_THAT(Rows(grid()), IsEmpty());
  // A click and Space in a grid without rows have no line to act on and must mark nothing, as the
  // last check confirms.
  QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, {3, 3});
  Press(Qt::Key_Space);

  ASSERT_TRUE(IsOffered(Command::OnlyMarked));
  Run(Command::OnlyMarked);
  EXPECT_EQ(grid().current_line(), 6);
  EXPECT_EQ(Marked(), "");
}

TEST_F(Pages, ARepairAlwaysRefillsTheCallTreeAndAMissingRunIsNoTarget) {
  Use(OpenDemo());
  // There is no run 99, so the jump answers false and must not even turn the page.
  EXPECT_FALSE(window->JumpTo({Calls, 99}));
  EXPECT_EQ(&window->page(), &window->source_page());
  TurnTo(1);
  tree().topLevelItem(0)->setExpanded(true);
  EXPECT_EQ(tree().topLevelItem(0)->childCount(), 2);
  Run(Command::RepairCallTree);
  ASSERT_EQ(tree().topLevelItemCount(), 2);
  // After the repair the node is closed again, and its children are read anew only when it is
  // opened. Nodes of the old tree must not be used past this point.
  EXPECT_EQ(tree().topLevelItem(0)->childCount(), 1) << "only the placeholder";

  ClickNode("calc");
  // From the first run of calc to the second, whose 0.8 s the box must still show after the
  // repair. The marks on the page of the calls are dropped by it.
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
  // Opening a node can bring new nodes that have children of their own. So the pass is repeated
  // until one opens nothing; the flag is cleared at the start of each pass and set by a node that
  // is opened.
  for (bool opened = true; std::exchange(opened, false);) {
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      if (!(*item)->isExpanded() && (*item)->childCount() > 0) {
        (*item)->setExpanded(opened = true);
      }
    }
  }
  ClickNode("calc");
  ChooseSecondRunOfCalc();
  ClickCell(3, kMarker);
  ClickCell(2, kLine);
  const Strings nodes = Nodes();
  ASSERT_THAT(nodes, Contains(HasSubstr("tool")));
  const Strings lines = Rows(grid());
  const std::string time = Box("txtTime");
  const std::string marked_time = Box("txtSelTime");

  Choose(84);
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_EQ(Find<QComboBox>(*window, "cboParent").currentText(), "demo");
  EXPECT_EQ(Find<ui::NumberEntry>(*window, "spnRun").value(), 2);
  EXPECT_EQ(Rows(grid()), lines);
  EXPECT_EQ(Marked(), "7");
  EXPECT_EQ(grid().current_line(), 6);
  EXPECT_EQ(Box("txtTime"), time);
  EXPECT_EQ(Box("txtSelTime"), marked_time);
  // The run chosen on the page of the sources must still lead to a run of the repaired call tree.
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
    // The first press and two repeats make three steps, which is what leads from the first call of
    // calc to the fourth.
    HoldDown(key, 2);
    // While the key is down only the tree's current node moves. Filling the page for each node on
    // the way would make a held key slow, so that waits for the release.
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
  // The first 100 calls and one more node that stands for the rest. The double click on it
  // replaces it with the other 50.
  ASSERT_EQ(main.childCount(), 101);
  Click(tree(), tree().indexFromItem(main.child(100)), true);
  EXPECT_EQ(main.childCount(), 150);
  // That run is selected now, but was never clicked.
  ASSERT_TRUE(window->JumpTo({Calls, 303}));
  EXPECT_EQ(Box("txtCaption"), "calc");
}

TEST_F(Pages, ACallChainAHundredThousandDeepOpensToItsBottomAndCloses) {
  std::string log;
  // Each row lies one level deeper than the one before, so run n is at depth n and the last run is
  // at the very bottom.
  for (int depth = 1; depth <= 100'000; ++depth) log += test::LogOf("a:1:" + std::to_string(depth));
  Write("app/main.prg", test::Crlf({"x = x + 1"}));
  Use(Open(Write("app/deep.log", log)));
  ASSERT_TRUE(window->JumpTo({Calls, 100'000}));
  int depth = 0;
  for (const QTreeWidgetItem* item = tree().currentItem(); item != nullptr; item = item->parent()) {
    ++depth;
  }
  EXPECT_EQ(depth, 100'000);
  // The repair builds the tree again, so the whole chain of nodes has to be taken down, which one
  // nested call for each level could hardly survive.
  Run(Command::RepairCallTree);
  EXPECT_EQ(tree().currentItem()->text(0), "a");
}

TEST_F(Pages, OnlyTheTextScrollsSideways) {
  UseProgram({"a=" + std::string(300, '1')}, "main:1:1");
  Press(Qt::Key_Right);
  const int scrolled = grid().text_bar()->value();
  EXPECT_GT(scrolled, 0);
  EXPECT_TRUE(grid().text_bar()->isVisible());
  // The grid's own bar has no range at all: the numbers stay in place, and text_bar alone moves
  // the source texts.
  EXPECT_EQ(grid().horizontalScrollBar()->maximum(), 0);

  // A click puts the caret where the text was clicked, and scrolls nothing.
  const QModelIndex text = grid().model()->index(0, kText);
  ClickCell(0, kText);
  EXPECT_EQ(grid().text_bar()->value(), scrolled);
  const QPoint at = caret().viewport()->mapTo(grid().viewport(), caret().cursorRect().center());
  // The caret stands between two characters, so it can be off from the clicked point by up to
  // about one character's width.
  EXPECT_NEAR(at.x(), grid().visualRect(text).center().x(),
              QFontMetrics(text.data(Qt::FontRole).value<QFont>()).averageCharWidth());
  // Further on, the texts scroll along with the caret.
  for (int step = 0; step < 150; ++step) Press(Qt::Key_Right);
  EXPECT_EQ(grid().caret_row(), 0);
  EXPECT_GT(grid().text_bar()->value(), scrolled);
}

TEST_F(Pages, AtItsFirstSizeTheWindowShowsNumbersWholeNamesAndEightyCharactersOfSource) {
  main_window().resize(1600, 1000);  // A screen with room for the whole window.
  Settle();
  Use(OpenDemo());
  ClickNode("calc");
  Settle();
  QFont bold = grid().font();
  bold.setBold(true);
  for (int column = kLine; column != kText; ++column) {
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
    // Nodes inside a closed parent have an empty rectangle and are left out.
    if (place.isEmpty()) continue;
    const int icon = tree().iconSize().width() + 8;
    EXPECT_LT(place.left() + icon + tree().fontMetrics().horizontalAdvance((*item)->text(0)),
              tree().viewport()->width())
        << (*item)->text(0).toStdString();
  }
}

/// Whether every number of the grid and its header show whole, twenty characters of source text
/// are in sight under the header, and the text bar reaches the end of the longest text.
void ExpectReadable(const LineGrid& grid) {
  const QAbstractItemModel& model = *grid.model();
  QFont bold = grid.font();
  bold.setBold(true);
  for (int column = kLine; column != kText; ++column) {
    // The header needs its own room, which can be more than that of the numbers under it.
    EXPECT_GE(grid.columnWidth(column), grid.horizontalHeader()->sectionSizeHint(column)) << column;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QString text = model.index(row, column).data().toString();
      EXPECT_LE(QFontMetrics(bold).horizontalAdvance(text) + 2 * LineColumns::kMargin,
                grid.columnWidth(column))
          << text.toStdString();
    }
  }
  QFont source = model.index(0, kText).data(Qt::FontRole).value<QFont>();
  source.setBold(true);
  const QFontMetrics metrics(source);
  const int start = grid.horizontalHeader()->sectionViewportPosition(kText);
  // What can be seen of the text column is limited both by the edge of the viewport and by the
  // width of the column itself.
  const int seen = std::min(grid.viewport()->width() - start, grid.columnWidth(kText));
  EXPECT_GE(seen, metrics.horizontalAdvance(QString(20, 'x')));
  int longest = 0;
  for (int row = 0; row < model.rowCount(); ++row) {
    longest =
        std::max(longest, metrics.horizontalAdvance(model.index(row, kText).data().toString()));
  }
  // At the end of the bar the texts are shifted by its maximum, so the last pixel in sight is the
  // maximum plus what is seen. With 300 pixels in sight and a text of 1000, the maximum has to be
  // at least 700.
  EXPECT_GE(grid.text_bar()->maximum() + seen, longest);
  EXPECT_TRUE(grid.text_bar()->maximum() == 0 || grid.text_bar()->height() > 0);
}

TEST_F(Pages, AtItsLeastSizeTheWindowShowsTheWidestNumbersWholeAndTheTextReadable) {
  Write("app/main.prg",
        test::Crlf({"x = 1", "WAIT WINDOW \"" + std::string(60, '.') + "\"", "y = 2"}));
  Use(Open(Write("app/main.log", "12345.67890,,main,2,c:\\app\\main.fxp,1\r\n" +
                                     test::LogOf("main:1:1 main:3:1"))));
  ASSERT_TRUE(window->JumpTo({Sources, 1}));
  auto* frame = window->parentWidget();
  // Both ways of sizing have to hold at the least size, also right after a change from one to the
  // other in an open window.
  for (const auto sizing : {core::SizeGrid::Automatic, core::SizeGrid::Manual}) {
    grid().SetSizing(sizing);
    frame->resize(frame->minimumSizeHint());
    Settle();
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    ExpectReadable(grid());
  }
}

TEST_F(Pages, AColumnWidenedByHandLeavesTheTextItsRoomAndItsEdgeInReach) {
  UseProgram({"a = " + std::string(100, '1'), "b = 2"}, "main:1:1 main:2:1");
  grid().SetSizing(core::SizeGrid::Manual);
  QHeaderView& header = *grid().horizontalHeader();
  header.resizeSection(kAverage, 5000);  // As a drag of its right edge far to the right does.
  Settle();
  EXPECT_GT(header.sectionSize(kAverage), 70);
  // The right edge must stay inside the viewport, or the mouse could not take hold of it to make
  // the column narrow again.
  EXPECT_LT(header.sectionViewportPosition(kAverage) + header.sectionSize(kAverage),
            grid().viewport()->width());
  ExpectReadable(grid());
  // What was taken from the text goes back to it when the window gets narrower.
  window->parentWidget()->resize(window->parentWidget()->minimumSizeHint());
  Settle();
  ExpectReadable(grid());
}

TEST_F(Pages, AColumnNarrowedByHandStopsWhereItsHeaderAndNumbersAreWhole) {
  Write("app/main.prg", test::Crlf({"x = 1", "y = 2"}));
  Use(Open(Write("app/main.log", "12345.67890,,main,1,c:\\app\\main.fxp,1\r\n" +
                                     test::LogOf("main:2:1 main:2:1"))));
  ASSERT_TRUE(window->JumpTo({Sources, 1}));
  main_window().resize(1400, 900);
  window->parentWidget()->showMaximized();
  grid().SetSizing(core::SizeGrid::Manual);
  Settle();
  for (int column = kLine; column != kText; ++column) {
    // Drags the edge to two pixels from the column's left side, which would all but close it if
    // nothing stopped the drag.
    DragEdge(column, grid().horizontalHeader()->sectionViewportPosition(column) + 2);
    ExpectReadable(grid());
  }
}

TEST_F(Pages, TheLongestSourceTextCanBeReadToItsEnd) {
  std::string tabs;
  for (int tab = 0; tab < 30; ++tab) tabs += "abc\t";
  struct Case {
    Strings lines;
    bool drag_text_edge = false;
  };
  const Case cases[]{
      {{"a = " + std::string(298, '1')}, true},
      // Blanks at the end are not shown, and tabs are shown as the blanks up to the next stop.
      {{"   lcA = 1" + std::string(200, ' '), "b = " + std::string(157, '2')}},
      {{tabs + "x = 1234567", "c = " + std::string(197, '3')}},
  };
  main_window().resize(1400, 900);
  for (int place = 0; const auto& [lines, drag_text_edge] : cases) {
    // Each case gets a folder of its own, so that its program and log do not overwrite those of
    // the window still open from the case before.
    const std::string folder = std::to_string(++place) + "/app";
    Write(folder + "/main.prg", test::Crlf(lines));
    Use(Open(Write(folder + "/main.log", test::LogOf("main:1:1"))));
    ASSERT_TRUE(window->JumpTo({Sources, 1}));
    window->parentWidget()->showMaximized();
    grid().SetSizing(core::SizeGrid::Manual);
    Settle();
    if (drag_text_edge) {
      // Makes the text column about 300 pixels wide, far less than its text, so the bar has to
      // allow for the column and not just for the viewport.
      DragEdge(kText, grid().horizontalHeader()->sectionViewportPosition(kText) + 300);
    }
    SCOPED_TRACE(place);
    ExpectReadable(grid());
  }
}

TEST_F(Pages, ARunDeepInARecursionIsSelectedInSightOfTheTree) {
  std::string log;
  for (int depth = 1; depth <= 500; ++depth) log += test::LogOf("a:1:" + std::to_string(depth));
  Write("app/main.prg", test::Crlf({"x = x + 1"}));
  Use(Open(Write("app/deep.log", log)));
  const auto expect_in_sight = [&](const std::string& when) {
    const QTreeWidgetItem* item = tree().currentItem();
    ASSERT_NE(item, nullptr) << when;
    const QRect place = tree().visualItemRect(item);
    const int icon = tree().iconSize().width() + 8;
    EXPECT_GE(place.left(), 0) << when;
    EXPECT_LE(place.left() + icon + tree().fontMetrics().horizontalAdvance(item->text(0)),
              tree().viewport()->width())
        << when;
    EXPECT_GE(place.top(), 0) << when;
    EXPECT_LE(place.bottom(), tree().viewport()->height()) << when;
  };
  // From the deepest run back to the first: the indent of 500 levels is wider than the tree, so it
  // has to scroll to the right for the first jump and back to the left for the last.
  for (const int run : {500, 250, 1}) {
    ASSERT_TRUE(window->JumpTo({Calls, run}));
    Settle();
    expect_in_sight("run " + std::to_string(run));
  }
  // Made smaller, as Tile does, with the node at the foot of the rows in sight.
  ASSERT_TRUE(window->JumpTo({Calls, 500}));
  Settle();
  window->parentWidget()->resize(window->parentWidget()->minimumSizeHint());
  Settle();
  expect_in_sight("at the least size");
}

TEST_F(Pages, WithDebugLinesTheOutputLogTimesEachStepOfAView) {
  services().options.log_debug = true;
  Use(OpenDemo());
  // Drops what opening the log has written, so that only the steps of the click and of the mark
  // are looked at.
  services().log.Clear();
  ClickNode("calc");
  ClickCell(1, kMarker);
  const std::string log = services().log.text();
  for (const char* step :
       {"ConvertKeyNodeOfSourceTo300I: ", "GenerateXXT605: ", "cbo.Requery: ", "RefreshXXF080: ",
        "RefreshXXF082: ", "RefreshXXF084: ", "CALC TIME: "}) {
    EXPECT_THAT(log, testing::ContainsRegex(std::string("\t") + step + "[0-9]+(\\.[0-9]+)? s\r\n"))
        << step;
  }
  EXPECT_THAT(log, HasSubstr("treSource_NodeClick"));
  EXPECT_THAT(log, HasSubstr("RefreshSource_SelTime"));

  services().options.log_debug = false;
  services().log.Clear();
  // Switching the option off takes effect at once, in a window that is already open.
  ClickNode("tail");
  EXPECT_EQ(services().log.text(), "");
}

TEST_F(Pages, WithTwoProfilesEachDebugLineStandsUnderItsOwnProfileInTheOrderOfTheSteps) {
  services().options.log_debug = true;
  ProfileWindow& first = OpenDemo();
  ProfileWindow& second = Open(Write("app/second.log", Read(WriteDemo())));
  const auto load_statistics = [&](ProfileWindow& profile) {
    profile.BringToFront();
    Run(Command::Statistics);
    // The window opened last is at the back of the list, so this is the button of the statistics
    // just opened.
    QTest::mouseClick(&Find(*workspace().documents.windows().back(), "cmdRefresh"), Qt::LeftButton);
    Settle();
  };
  services().log.Clear();
  Use(first);
  ClickNode("calc");
  load_statistics(second);
  first.BringToFront();
  ClickCell(3, kMarker);
  Press(Qt::Key_Up);
  load_statistics(first);

  // Each duration as "T", and without the thread priorities, which depend on the system.
  Strings lines;
  for (const QString& line : ui::ToQt(services().log.text()).split('\n')) {
    if (line.contains("thread priority")) continue;
    // The durations differ from one run to the next, so only their place in a line is compared.
    lines.push_back(QString(line).replace(QRegularExpression("[0-9.]+ s$"), "T").toStdString());
  }
  const std::string first_file = In("app/demo.log").string();
  const std::string second_file = In("app/second.log").string();
  const Strings statistics{
      "\tRefresh_Statistics Sources T", "\tRefresh_Statistics Most called row T",
      "\tRefresh_Statistics Most called M/P T", "\tRefresh_Statistics Most time consumed M/P T"};
  // The file name, after an empty line, is written again only when the log turns to the other
  // profile: first, second and then first again.
  Strings expected{"",
                   first_file,
                   "\tCreate child nodes for S1, time: T",
                   "\tCreate child nodes for S2, time: T",
                   "\tCreate child nodes for S3, time: T",
                   "\t",
                   "treSource_NodeClick",
                   "\tConvertKeyNodeOfSourceTo300I: T",
                   "\tLooking for the callers... T",
                   "\tGenerateXXT605: T",
                   "\t",
                   "RefreshSource",
                   "\tcbo.Requery: T",
                   "\tTotal time: T",
                   "\tAdding up the executed lines (calc) T",
                   "\t",
                   "RefreshSource_SelTime",
                   "\tCALC TIME: T",
                   "\t",
                   "RefreshSummaryOfSource",
                   "\tRefreshXXF080: T",
                   "\tRefreshXXF082: T",
                   "\tRefreshXXF084: T",
                   "\tRefreshXXF082: T",
                   "",
                   second_file};
  expected.insert(expected.end(), statistics.begin(), statistics.end());
  for (const std::string line :
       {"\tTotal time: T", "", first_file.c_str(), "\tRefreshXXF080: T", "\t",
        "RefreshSource_SelTime", "\tCALC TIME: T", "\tRefreshXXF080: T"}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), statistics.begin(), statistics.end());
  // The log ends in a line break, so splitting it leaves an empty last piece.
  expected.push_back("");
  EXPECT_EQ(lines, expected);
}

TEST_F(Pages, ACzechTreeShowsItsGroupsWholeInAWesternCodePageAndSavesNoQuestionMark) {
  // Code page 1252 has no r with a caron and no u with a ring, which the Czech names of the groups
  // need.
  SetEnvironment("ZOL_CODEPAGE", "1252");
  services().options.language = "CZECH";
  services().options.file_source = core::FileSource::Skip;
  services().options.save_source_tree = true;
  Restart();
  Write("app/main.prg", test::Crlf({"x = 1", "PROCEDURE pay", "y = 2"}));
  Use(Open(Write("app/main.log", test::Crlf({"1,,main,1,main.fxp,1", "1,,shop.pay,3,main.fxp,2",
                                             "1,,frm.cmdok.click,9,edit.sct,1"}))));
  const auto texts = [this] {
    Strings shown;
    for (QTreeWidgetItemIterator item(&tree()); *item; ++item) {
      shown.push_back((*item)->text(0).toStdString());
    }
    return shown;
  };
  // Down the whole tree with the keys, each node opened as it is reached.
  tree().setFocus();
  Press(Qt::Key_Home);
  // The size is asked for again on each pass, because every node that is opened can make the list
  // longer.
  for (size_t seen = 0; seen < texts().size(); ++seen) {
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
  }
  EXPECT_EQ(texts(), (Strings{"Formuláře", "Nenalezené soubory", "edit.scx", "Třídy", "cmdok",
                              "click", "Programy", "main.prg", "Procedury a funkce", "main",
                              "Třídy", "shop", "pay"}));
  ClickNode("Formuláře");
  EXPECT_EQ(Box("txtCaption"), "Formuláře");

  AnswerNextFileDialog("app/main.zol");
  ASSERT_EQ(Run(Command::SaveAs), ui::ActionResult::Ok);
  Run(Command::Close);
  Use(Open("app/main.zol"));
  for (const profile::SourceNode& node : window->profile().source_tree) {
    // A question mark is what usually replaces a letter that the code page lacks, so one in a
    // saved caption would mean that the name was lost on the way to the file.
    EXPECT_THAT(node.caption, testing::Not(HasSubstr("?")));
  }
  ClickNode("Třídy");
  EXPECT_EQ(Box("txtCaption"), "Třídy");
}

}  // namespace
}  // namespace zol::windows
