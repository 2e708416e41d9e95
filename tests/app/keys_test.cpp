#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionTitleBar>

#include <tuple>

#include "support/with_windows.h"
#include "windows/line_grid.h"
#include "windows/line_model.h"
#include "windows/profile_page.h"
#include "windows/profile_tree.h"

namespace zol::app {
namespace {

using test::Find;
using Page = queries::JumpTarget::Page;

class Keys : public test::WithWindows {
 protected:
  Keys() { GoWithoutWindowManager(); }

  /// A real key, to the control that has the focus, as the keyboard gives it.
  void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // Once the window system has told which window is active, if it is to tell.
    std::ignore = QTest::qWaitFor(
        [&] {
          Settle();
          return QApplication::focusWidget() != nullptr;
        },
        1000);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : desktop().dialog_parent(), key, modifiers);
    Settle();
  }
  /// Opens a menu of the menu bar by its access key, and chooses the entry of another; then
  /// leaves the dialog that the entry opens, if any, with Esc.
  void TypeInMenu(Qt::Key pad, Qt::Key bar, bool opens_dialog = false) {
    bool done = false;
    OnNextDialog([bar, opens_dialog, &done](QWidget& menu) {
      QTest::keyClick(&menu, bar);
      if (!opens_dialog) done = true;
    });
    if (opens_dialog) {
      OnNextDialog([&done](QWidget& dialog) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        done = true;
      });
    }
    Type(pad, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
    Settle();
  }
  /// Opens the page, and clicks into the source text of its second line.
  windows::LineGrid& ClickIntoText(windows::ProfileWindow& profile, Page page, int id) {
    EXPECT_TRUE(profile.JumpTo({page, id}));
    windows::LineGrid& grid = profile.page().lines();
    const QModelIndex cell = grid.model()->index(1, windows::LineModel::kText);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    Settle();
    return grid;
  }
  /// Once the window system has told which window is active, which may take a while.
  void ExpectFocusAt(const QWidget* control) {
    std::ignore = QTest::qWaitFor([&] {
      Settle();
      return QApplication::focusWidget() == control;
    });
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, control) << (focus ? focus->metaObject()->className() : "nowhere");
  }
  /// Where the keys are, and whether Down still moves the grid on by one line.
  void ExpectKeysAt(const QWidget* control, windows::LineGrid& grid) {
    ExpectFocusAt(control);
    const int row = grid.currentIndex().row();
    Type(Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), row + 1);
    Type(Qt::Key_Up);
  }
  void ClickTitle(QMdiSubWindow& frame) {
    QStyleOptionTitleBar bar;
    bar.initFrom(&frame);
    const int border =
        frame.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
    const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &frame);
    QTest::mouseClick(&frame, Qt::LeftButton, {}, {frame.width() / 3, border + height / 2});
    Settle();
  }
  static QMdiSubWindow& FrameOf(QWidget& window) {
    return *qobject_cast<QMdiSubWindow*>(window.parentWidget());
  }
};

TEST_F(Keys, EveryKindOfDialogGivesTheKeysBackWhereTheyWere) {
  windows::ProfileWindow& profile = OpenDemo();
  for (const auto& [page, id] : {std::pair(Page::Sources, 2), {Page::Calls, 1}}) {
    windows::LineGrid& grid = ClickIntoText(profile, page, id);
    const QWidget* caret = QApplication::focusWidget();
    ASSERT_TRUE(caret != nullptr && caret->objectName() == "Edit1");

    {
      SCOPED_TRACE("About");
      TypeInMenu(Qt::Key_H, Qt::Key_A, true);
      ExpectKeysAt(caret, grid);
    }
    {
      SCOPED_TRACE("Options");
      TypeInMenu(Qt::Key_F, Qt::Key_T, true);
      ExpectKeysAt(caret, grid);
    }
    {
      SCOPED_TRACE("a file dialog");
      AnswerNextFileDialog({});
      Type(Qt::Key_O, Qt::ControlModifier);
      ExpectKeysAt(caret, grid);
    }
    {
      SCOPED_TRACE("a question");
      AnswerNextMessage("save the changes", QMessageBox::Cancel);
      Type(Qt::Key_F4, Qt::ControlModifier);
      ExpectKeysAt(caret, grid);
    }
  }
}

TEST_F(Keys, AWindowActivatedAgainTakesTheKeysWhereItHadThem) {
  windows::ProfileWindow& first = OpenDemo();
  windows::ProfileWindow& second = Open(Write("app/second.log", Read(WriteDemo())));
  for (const auto& [page, id] : {std::pair(Page::Sources, 2), {Page::Calls, 1}}) {
    windows::LineGrid& grid = ClickIntoText(first, page, id);
    const QWidget* caret = QApplication::focusWidget();

    {
      SCOPED_TRACE("its title");
      ClickTitle(FrameOf(second));
      ASSERT_EQ(desktop().area().activeSubWindow(), &FrameOf(second));
      ClickTitle(FrameOf(first));
      ExpectKeysAt(caret, grid);
    }
    {
      SCOPED_TRACE("the Window menu");
      TypeInMenu(Qt::Key_W, Qt::Key_2);
      ASSERT_EQ(desktop().area().activeSubWindow(), &FrameOf(second));
      TypeInMenu(Qt::Key_W, Qt::Key_1);
      ExpectKeysAt(caret, grid);
    }
  }
}

TEST_F(Keys, RestoringAWindowAndClosingAnotherLeaveTheKeysWhereTheyWere) {
  windows::ProfileWindow& profile = OpenDemo();
  windows::LineGrid& grid = ClickIntoText(profile, Page::Sources, 2);
  windows::ProfileTree& tree = profile.page().tree();
  tree.setFocus();
  FrameOf(profile).showMaximized();
  Settle();
  ExpectFocusAt(&tree);
  FrameOf(profile).showNormal();
  Settle();
  ExpectFocusAt(&tree);

  grid.setFocus();
  TypeInMenu(Qt::Key_V, Qt::Key_O);  // The output window comes, and takes the keys.
  ASSERT_EQ(desktop().area().activeSubWindow(), &FrameOf(Find(main_window(), "XXF012")));
  TypeInMenu(Qt::Key_V, Qt::Key_O);
  ExpectKeysAt(&grid, grid);
}

TEST_F(Keys, MinimisingAndRestoringAWindowLeaveTheKeysWhereTheyWereAndNothingElseSelected) {
  windows::ProfileWindow& profile = OpenDemo();
  QMdiSubWindow& frame = FrameOf(profile);
  // Nothing of the read-only boxes above the grid shows as selected.
  const auto expect_no_box_selected = [&] {
    for (const QLineEdit* box : profile.findChildren<QLineEdit*>()) {
      if (box->isReadOnly()) {
        EXPECT_FALSE(box->hasSelectedText()) << box->objectName().toStdString();
      }
    }
    for (const QPlainTextEdit* box : profile.findChildren<QPlainTextEdit*>()) {
      if (box->isReadOnly()) {
        EXPECT_FALSE(box->textCursor().hasSelection()) << box->objectName().toStdString();
      }
    }
  };
  for (const auto& [page, id] : {std::pair(Page::Sources, 2), {Page::Calls, 1}}) {
    ASSERT_TRUE(profile.JumpTo({page, id}));
    windows::LineGrid& grid = profile.page().lines();
    windows::ProfileTree& tree = profile.page().tree();
    for (QWidget* control : std::initializer_list<QWidget*>{&grid, &tree}) {
      control->setFocus();
      {
        SCOPED_TRACE("restored from its icon");
        frame.showMinimized();
        Settle();
        frame.showNormal();
        Settle();
        ExpectFocusAt(control);
        expect_no_box_selected();
      }
      {
        SCOPED_TRACE("restored by the Window menu");
        frame.showMinimized();
        Settle();
        TypeInMenu(Qt::Key_W, Qt::Key_1);
        ExpectFocusAt(control);
        expect_no_box_selected();
      }
      {
        SCOPED_TRACE("maximised and restored");
        frame.showMaximized();
        Settle();
        ExpectFocusAt(control);
        expect_no_box_selected();
        frame.showNormal();
        Settle();
        ExpectFocusAt(control);
        expect_no_box_selected();
      }
    }
    grid.setFocus();
    frame.showMinimized();
    Settle();
    TypeInMenu(Qt::Key_W, Qt::Key_1);
    ExpectKeysAt(&grid, grid);
  }
}

TEST_F(Keys, AWindowMinimisedFromMaximisedComesBackMaximisedWithItsKeys) {
  windows::ProfileWindow& profile = OpenDemo();
  OpenDemo();
  QMdiSubWindow& frame = FrameOf(profile);
  ASSERT_TRUE(profile.JumpTo({Page::Sources, 2}));
  windows::LineGrid& grid = profile.page().lines();
  grid.setFocus();
  frame.showMaximized();
  Settle();
  frame.showMinimized();
  Settle();
  TypeInMenu(Qt::Key_W, Qt::Key_1);
  EXPECT_TRUE(frame.isMaximized());
  ExpectKeysAt(&grid, grid);
  // Minimised from its normal size, it comes back at that.
  frame.showNormal();
  Settle();
  frame.showMinimized();
  Settle();
  TypeInMenu(Qt::Key_W, Qt::Key_1);
  EXPECT_FALSE(frame.isMaximized() || frame.isMinimized());
  ExpectKeysAt(&grid, grid);
}

TEST_F(Keys, ADocumentWindowsOwnAccessKeysComeBeforeThoseOfTheMenus) {
  OpenDemo();
  Run(ui::Command::Search);
  const auto& methods = Find<QAbstractButton>(main_window(), "opgFind1");
  const auto& text = Find<QAbstractButton>(main_window(), "opgFind2");
  auto& only_executed = Find<QAbstractButton>(main_window(), "chkOnlyExec");
  // The Move and Tools menus would open, and fail the test, as no menu is expected.
  Type(Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return methods.isChecked(); }));
  EXPECT_FALSE(only_executed.isEnabled());
  Type(Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return text.isChecked(); }));
  ASSERT_TRUE(only_executed.isChecked() && only_executed.isEnabled());
  Type(Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !only_executed.isChecked(); }));
  // A key that the window lacks is the menu bar's.
  TypeInMenu(Qt::Key_H, Qt::Key_A, true);

  services().options.language = "CZECH";
  Restart();
  OpenDemo();
  Run(ui::Command::Search);
  auto& pouze = Find<QAbstractButton>(main_window(), "chkOnlyExec");
  Type(Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pouze.isChecked(); }));
}

// Esc in a menu leaves the keys on the menu bar, and another access key opens a menu from there:
// the entry chosen in it gives them back to the window, as one chosen from a menu bar without
// them does, also after the dialog that it opened.
TEST_F(Keys, AnEntryChosenAfterEscInAnotherMenuGivesTheKeysBack) {
  windows::ProfileWindow& profile = OpenDemo();
  ASSERT_TRUE(profile.JumpTo({Page::Sources, 2}));
  windows::LineGrid& grid = profile.page().lines();
  grid.setFocus();
  const std::tuple<Qt::Key, Qt::Key, bool> entries[] = {
      {Qt::Key_W, Qt::Key_T, false},  // Tile.
      {Qt::Key_W, Qt::Key_1, false},  // The window itself.
      {Qt::Key_F, Qt::Key_O, true},   // Open, which asks for a file.
  };
  for (const auto& [pad, bar, opens_dialog] : entries) {
    bool escaped = false;
    OnNextDialog([&escaped](QWidget& menu) {
      QTest::keyClick(&menu, Qt::Key_Escape);
      escaped = true;
    });
    Type(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return escaped; }));
    ASSERT_EQ(QApplication::focusWidget(), main_window().menuBar());
    TypeInMenu(pad, bar, opens_dialog);
    ExpectKeysAt(&grid, grid);
  }
}

TEST_F(Keys, CtrlWAndCtrlF4CloseTheActiveWindowAndTheMenuShowsTheFirst) {
  windows::ProfileWindow& profile = OpenDemo();
  for (const QKeyCombination key : {Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_F4}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    Run(ui::Command::Statistics);
    const size_t open = workspace().documents.windows().size();
    Press(key.key(), key.keyboardModifiers());
    Settle();
    EXPECT_EQ(workspace().documents.windows().size(), open - 1);
    EXPECT_EQ(desktop().area().activeSubWindow(), &FrameOf(profile));
  }
  QStringList file_menu;
  for (const QAction* bar : main_window().menuBar()->actions().front()->menu()->actions()) {
    file_menu << bar->text();
  }
  EXPECT_THAT(file_menu.join('|').toStdString(), testing::HasSubstr("Close\tCtrl+W"));
}

// As Space does, and as the toolkit does only in a dialog.
TEST_F(Keys, EnterPressesTheFocusedButtonOfTheStatisticsAndTheAnalysis) {
  windows::ProfileWindow& profile = OpenDemo();
  for (const auto& [command, name] : {std::pair{ui::Command::Statistics, "cmdRefresh"},
                                      std::pair{ui::Command::Statistics, "cmdPrint"},
                                      std::pair{ui::Command::Analysis, "cmdAnalyze"},
                                      std::pair{ui::Command::Analysis, "cmdXML"}}) {
    SCOPED_TRACE(name);
    profile.BringToFront();
    Run(command);
    auto& button = Find<QAbstractButton>(*desktop().area().activeSubWindow()->widget(), name);
    // Only counted: printing and exporting would open their dialogs.
    QObject::disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
    int pressed = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
    button.setFocus();
    Settle();
    Press(Qt::Key_Return);
    Settle();
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    Settle();
    EXPECT_EQ(pressed, 2);
    ExpectFocusAt(&button);
  }
}

}  // namespace
}  // namespace zol::app
