/*
 * Checks the main window as a user meets it: menus, tool bars, the arrangement of document
 * windows, focus, editing and what survives a restart. Most cases run the application inside the
 * test process, send it mouse and key events, let pending events settle and then measure the
 * widgets. Others start the built program through scripts and judge it by exit code and stored
 * files. A dialog or menu blocks the call that opens it, so its handler or answer is registered
 * beforehand. Restart() builds the main window anew from the stored settings, and the cases look
 * up windows and controls again after it.
 */
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

#include "app/application.h"
#include "app/tool_bar.h"
#include "core/options.h"
#include "core/recent_files.h"
#include "core/remembered.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "support/with_windows.h"
#include "windows/profile_page.h"
#include "windows/profile_tree.h"

namespace zol::app {
namespace {

using test::Find;
using test::Strings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using ui::Command;

// The numbers are part of the object names by which menus and entries are found: ClickInMenu(3,
// 30) opens the menu "pad3" and clicks the action "bar30" in it.
constexpr int kFileMenu = 1;
constexpr int kEditMenu = 3;
constexpr int kWindowMenu = 5;

/// The document area that openbox leaves on a 1400×900 screen, and what is left of it where a
/// desktop panel takes 48 pixels.
constexpr QSize kOpenboxArea(1398, 800);
constexpr QSize kPanelArea(1398, 752);

// The helpers measure or click by the geometry that the current style reports, so the cases do not
// depend on fixed pixel positions inside title bars and menus.
class Shell : public test::WithWindows {
 protected:
  void SizeAreaTo(QSize room) {
    const QMdiArea& area = desktop().area();
    // Resizes the main window by what the area lacks: if the area has 1000×700 and 1398×800 is
    // wanted, the window grows by 398×100. The maximum viewport size leaves scroll bars out of
    // account, so one that happens to show does not distort the sum.
    main_window().resize(main_window().size() + room - area.maximumViewportSize());
    Settle();
    // Ends this helper only, not the case that called it; the failure is recorded all the same.
    ASSERT_EQ(area.maximumViewportSize(), room);
  }

  /// Each visible control of the window shows its text whole, or scrolls to it.
  static void ExpectWhole(const QWidget& window, const std::string& language) {
    const std::string in = " in " + window.windowTitle().toStdString() + ", " + language;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
      // A control that is hidden in the window's present state has no claim to room.
      if (!control->isVisible()) continue;
      const std::string what = control->objectName().toStdString() + in;
      if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label that wraps can break its text into lines, so its width alone says nothing about
        // whether the text is whole.
        if (label->wordWrap() || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << what;
        // Nothing else touches it.
        const QRect text = label->geometry().adjusted(-2, 0, 2, 0);
        // Only siblings are compared, as a geometry is relative to the parent. Labels may touch
        // each other; any other visible control must keep out of the label's rectangle, widened by
        // 2 pixels at either side.
        for (const QWidget* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (other != label && other->isVisible() && !qobject_cast<const QLabel*>(other)) {
            EXPECT_FALSE(other->geometry().intersects(text))
                << what << " and " << other->objectName().toStdString();
          }
        }
      } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // The ampersand marks the access key and is not drawn, so it must not count towards the
        // width. The 8 pixels are room beside the text.
        const QString text = QString(button->text()).remove('&');
        EXPECT_LE(button->fontMetrics().horizontalAdvance(text) + 8, button->width()) << what;
      } else if (qobject_cast<const QAbstractButton*>(control) ||
                 qobject_cast<const QAbstractSpinBox*>(control)) {
        // Push buttons are abstract buttons too, and the branch above has already taken them. What
        // arrives here are the other kinds, such as check boxes and option buttons, whose
        // indicator is included in the size hint.
        EXPECT_GE(control->width(), control->minimumSizeHint().width()) << what;
      } else if (const auto* box = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        // The style tells how much of the box is left for text beside the arrow. Only the current
        // text is measured, not the other choices of the list.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->currentText())) << what;
      } else if (const auto* grid = qobject_cast<const QTableView*>(control)) {
        const QHeaderView& header = *grid->horizontalHeader();
        for (int column = 0; column < header.count(); ++column) {
          EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
              << what << " column " << column;
        }
        // What lies beyond its width, a scroll bar reaches; but the numbers of the source stay.
        if (grid->objectName() == "grdSource") {
          EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << what;
        }
        // Either every column fits into the viewport, or the bar that reaches the rest must be
        // visible. A grid that is cut off without a bar fails.
        if (grid->horizontalScrollBar()->maximum() == 0) {
          EXPECT_LE(header.length(), grid->viewport()->width()) << what;
        } else {
          EXPECT_TRUE(grid->horizontalScrollBar()->isVisible()) << what;
        }
      }
    }
  }

  // The menu must have at least `count` entries, as the range is counted back from the end.
  Strings LastEntries(int pad, int count) {
    const Strings entries = Entries(pad);
    return {entries.end() - count, entries.end()};
  }

  /// Opens a menu of the menu bar with the mouse and clicks its entry with the text of that number,
  /// or leaves it with Esc where there is no such entry or it is disabled. Gives the entries that
  /// were enabled.
  Strings ClickInMenu(int pad, int bar) {
    Strings enabled;
    // Taken before the click, because the menu takes the focus. Some control must have the focus
    // when this is called, since it is handed back at the end.
    QWidget* had_focus = QApplication::focusWidget();
    bool served = false;
    bool escaped = false;
    // The handler runs while the menu is open and writes to locals of this function. The wait
    // further down keeps them alive until it has been served.
    OnNextDialog([&](QWidget& popup) {
      served = true;
      auto& menu = dynamic_cast<QMenu&>(popup);
      for (const QAction* entry : menu.actions()) {
        if (!entry->isSeparator() && entry->isEnabled()) {
          // Drops the shortcut and the access key mark: "Cu&t\tCtrl+X" becomes "Cut".
          enabled.push_back(entry->text().section('\t', 0, 0).remove('&').toStdString());
        }
      }
      // A number that no entry has, such as 0, gives a null pointer; the menu is then only looked
      // at and left.
      auto* entry = menu.findChild<QAction*>("bar" + QString::number(bar));
      escaped = entry == nullptr || !entry->isEnabled();
      if (escaped) return QTest::keyClick(&menu, Qt::Key_Escape);
      QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
    });
    QMenuBar& bars = *main_window().menuBar();
    QAction* title = Find<QMenu>(main_window(), ("pad" + std::to_string(pad)).c_str()).menuAction();
    QTest::mouseClick(&bars, Qt::LeftButton, {}, bars.actionGeometry(title).center());
    // Waiting for the handler alone would not do: the popup must also have closed before the focus
    // is compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return served && !QApplication::activePopupWidget(); }));
    // The first Esc leaves the menu bar with the focus, as it does for the user.
    if (escaped) QTest::keyClick(&bars, Qt::Key_Escape);
    // No window manager hands the focus back to the control that had it.
    if (QApplication::focusWidget() != had_focus) {
      main_window().activateWindow();
      had_focus->setFocus();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == had_focus; }));
    return enabled;
  }

  /// As the user closes a document window.
  void ClickCloseBox(QMdiSubWindow& frame) {
    // Rebuilds the description of the title bar that the frame gives to its style, so that the
    // style can say where the close box lies.
    const QStyle& style = *frame.style();
    QStyleOptionTitleBar bar;
    bar.initFrom(&frame);
    bar.subControls = QStyle::SC_All;
    // The style places the buttons according to the window's flags; without them it would find no
    // close box.
    bar.titleBarFlags = frame.windowFlags();
    const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
    // The bar lies inside the frame's border, so it is set in by the border at the left, the top
    // and the right.
    bar.rect = QRect(border, border, frame.width() - 2 * border,
                     style.pixelMetric(QStyle::PM_TitleBarHeight, &bar, &frame));
    const QRect box =
        style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, &frame);
    QTest::mouseMove(&frame, box.center());  // The frame acts on the box under the mouse.
    QTest::mouseClick(&frame, Qt::LeftButton, {}, box.center());
    Settle();
  }

  /// The search window's "What", clicked into and typed into.
  QLineEdit& TypeInSearchText(const char* text) {
    OpenDemo();
    Run(Command::Search);
    // Only an editable combo box has a line edit. The reference that is returned belongs to the
    // search window and lasts no longer than that.
    auto& what = *Find<QComboBox>(main_window(), "cboText").lineEdit();
    QTest::mouseClick(&what, Qt::LeftButton);
    QTest::keyClicks(&what, text);
    Settle();
    return what;
  }
};

TEST_F(Shell, StartsCompleteInBothLanguages) {
  Strings pads;
  for (const QAction* pad : main_window().menuBar()->actions()) {
    pads.push_back(pad->text().remove('&').toStdString());
  }
  EXPECT_THAT(pads, ElementsAre("File", "Edit", "View", "Tools", "Move", "Window", "Help"));
  // Brackets mark a disabled entry: with no document there is nothing to close or save.
  EXPECT_THAT(Entries(kFileMenu), IsSupersetOf({"New...", "[Close]", "[Save]", "Quit"}));

  for (const char* language : {"ENGLISH", "CZECH"}) {
    services().options.language = language;
    Restart();
    // The pattern needs at least one character in the object name, so actions without a name are
    // passed over.
    for (const QAction* action : main_window().findChildren<QAction*>(QRegularExpression("."))) {
      const std::string texts = (action->text() + action->statusTip()).toStdString();
      EXPECT_THAT(texts, Not(testing::ContainsRegex(R"(\(UF[SPB]\))")));
      // An action named "cmd_…" must have a picture; any other one may go without. An icon that is
      // set but yields no pixmap at 16 pixels fails in both cases, as then no picture meets
      // has_picture being true.
      const bool has_picture = action->objectName().startsWith("cmd_") || !action->icon().isNull();
      EXPECT_EQ(!action->icon().pixmap(16).isNull(), has_picture) << texts;
    }
  }
  // The loop leaves the program in the second language, so the last entry of the File menu is now
  // the Czech one.
  EXPECT_THAT(Entries(kFileMenu), testing::Contains("Konec"));
}

TEST_F(Shell, PlacesAndSwitchesSurviveARestart) {
  main_window().setGeometry(40, 60, 700, 500);
  // The outer frame is compared after the restart, as a window that was restored by its inner
  // geometry alone could creep by the width of its border.
  const QRect frame = main_window().frameGeometry();
  main_window().addToolBar(Qt::LeftToolBarArea, main_window().tool_bars()[1]);
  // Entry 69 hides the first tool bar and 56 shows the output window; both states are looked for
  // after the restart.
  Choose(69);
  Choose(56);
  Find(main_window(), "XXF012").parentWidget()->setGeometry(30, 20, 420, 210);
  Restart();

  EXPECT_EQ(main_window().frameGeometry(), frame);
  EXPECT_FALSE(main_window().tool_bars()[0]->isVisible());
  EXPECT_EQ(main_window().toolBarArea(main_window().tool_bars()[1]), Qt::LeftToolBarArea);
  EXPECT_EQ(Find(main_window(), "XXF012").parentWidget()->geometry(), QRect(30, 20, 420, 210));

  services().log.Warn("one");
  services().log.Warn("two");
  // The text must match exactly: each message on a line of its own after a tab, and nothing
  // carried over from the run before.
  EXPECT_EQ(Find<QPlainTextEdit>(main_window(), "edtList").toPlainText(), "\tone\n\ttwo\n");
  // The output window is open, yet Close is not offered: it does not count as a document.
  EXPECT_FALSE(IsOffered(Command::Close));
}

TEST_F(Shell, TheOutputWindowComesBackWhereItWasAndInSightAboveTheDocuments) {
  // Looks the window up at every call, since hiding, showing and restarting can each put another
  // object in its place.
  const auto output = [&] { return Find(main_window(), "XXF012").parentWidget(); };
  // What the area shows at the start of its title bar and in its middle is the output window.
  const auto in_sight = [&] {
    const QWidget& frame = *output();
    for (const QPoint at : {frame.pos() + QPoint(8, 8), frame.geometry().center()}) {
      // Gives the innermost widget at that point, which is then followed upwards to the direct
      // child of the viewport, the frame. Where nothing lies at the point, the null pointer
      // differs from the frame and the answer is false.
      const QWidget* shown = desktop().area().viewport()->childAt(at);
      while (shown != nullptr && shown->parentWidget() != desktop().area().viewport()) {
        shown = shown->parentWidget();
      }
      if (shown != &frame) return false;
    }
    return true;
  };
  // With fresh settings, it opens in the middle; where the user moves it, it stays across a hide
  // and a show, and across a start.
  Choose(56);
  output()->move(15, 120);
  const QRect place = output()->geometry();
  // The first of these two choices hides the window and the second shows it again.
  Choose(56);
  Choose(56);
  EXPECT_EQ(output()->geometry(), place);
  Restart();
  EXPECT_EQ(output()->geometry(), place);

  // A profile that opens after it is restored, one that is raised, and one maximised lie under it.
  windows::ProfileWindow& profile = OpenDemo();
  // The profile has to cover the whole place; otherwise the output window would be in sight
  // without lying on top, and the checks would prove nothing.
  ASSERT_TRUE(profile.parentWidget()->geometry().contains(place));
  EXPECT_TRUE(in_sight());
  profile.parentWidget()->raise();
  EXPECT_TRUE(in_sight());
  profile.parentWidget()->showMaximized();
  Settle();
  EXPECT_TRUE(in_sight());
  // Tile and Cascade leave it where it is.
  Choose(31);
  Choose(33);
  EXPECT_EQ(output()->geometry(), place);
  EXPECT_TRUE(in_sight());
  // Where the area becomes smaller, as when the window manager frames the main window after the
  // start, it moves in.
  SizeAreaTo(place.size() + QSize(100, 100));
  // The area is now 100 pixels wider and higher than the output window, which stood at (15, 120).
  // Across it still fits; downwards it would stick out by 20, so it has to move up.
  EXPECT_TRUE(desktop().area().viewport()->rect().contains(output()->geometry()));
  EXPECT_TRUE(in_sight());
}

TEST_F(Shell, ABarClosedWithItsBoxStaysClosedUntilTheViewMenuShowsIt) {
  const auto view_ticks = [&](int bar) {
    // The ticks are brought up to date when the menu is about to show. Emitting the signal does
    // that without opening a popup.
    Q_EMIT Find<QMenu>(main_window(), "pad68").aboutToShow();
    return Find<QAction>(main_window(), ("bar" + std::to_string(bar)).c_str()).isChecked();
  };
  ToolBar* moves = main_window().tool_bars()[1];
  // Turns the bar into a window of its own, as dragging it out would. Changing the flags of a
  // widget hides it, hence the show() below.
  moves->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  moves->setGeometry({QPoint(300, 200), moves->sizeHint()});
  moves->show();
  Restart();
  const std::array<ToolBar*, 2> bars = main_window().tool_bars();
  ASSERT_TRUE(bars[1]->isFloating());
  EXPECT_EQ(bars[1]->pos(), QPoint(300, 200));
  EXPECT_TRUE(view_ticks(69) && view_ticks(70));

  for (ToolBar* bar : bars) QTest::mouseClick(&Find<QToolButton>(*bar, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(bars[0]->isVisible() || bars[1]->isVisible());
  EXPECT_FALSE(view_ticks(69) || view_ticks(70));
  // Closing the bar must not cost it its place: the record still says that it floats, which is why
  // it floats again when the menu shows it at the end.
  EXPECT_EQ(core::RestoreToolBar(desktop().settings(), "XXTOOL_2")->dock,
            core::DockPosition::Floating);
  // Shows and hides the output window in between. Its change of the settings must not bring the
  // closed bars back at the next start.
  Choose(56);
  Choose(56);
  Restart();

  EXPECT_FALSE(main_window().tool_bars()[0]->isVisible());
  EXPECT_FALSE(main_window().findChild<QWidget*>("XXF012"));
  // The bar was stored as closed, but with its position, so it returns to where it floated.
  Choose(70);
  EXPECT_TRUE(main_window().tool_bars()[1]->isFloating());
  EXPECT_EQ(main_window().tool_bars()[1]->pos(), QPoint(300, 200));
}

TEST_F(Shell, SpaceNeverClosesAToolBar) {
  const auto press_space_twice = [&] {
    // The key goes to the control that has the focus in the active window. Were that a tool bar's
    // close button, Space would press it.
    main_window().activateWindow();
    Press(Qt::Key_Space);
    Press(Qt::Key_Space);
  };
  const std::array<ToolBar*, 2> bars = main_window().tool_bars();
  press_space_twice();  // With no document, as at every start.
  EXPECT_TRUE(bars[0]->isVisible() && bars[1]->isVisible());
  OpenDemo();
  // The answer has to be in place first, as the question appears while the command is still
  // running.
  AnswerNextMessage("save the changes", QMessageBox::No);
  Run(Command::Close);
  Settle();
  press_space_twice();  // Once the last document has closed.
  EXPECT_TRUE(bars[0]->isVisible() && bars[1]->isVisible());
  // The stored switches are checked besides the visible bars, as a switch that was turned off
  // would show only at the next start.
  EXPECT_TRUE(services().options.tool_bar_1 && services().options.tool_bar_2);
}

TEST_F(Shell, ANewWindowTakesTheKeysAtTheControlThatItChose) {
  windows::ProfileWindow& profile = OpenDemo();
  EXPECT_EQ(QApplication::focusWidget(), &profile.page().tree());
  Run(Command::Statistics);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdRefresh");
  // Nothing is focused by the test itself, so the field below fills only if the new window put the
  // focus on its button.
  Press(Qt::Key_Space);  // Loads the statistics.
  EXPECT_EQ(Find<QLineEdit>(main_window(), "txtMaxCallRow").text(), "y=2");
}

TEST_F(Shell, NoWindowCanBeMadeSmallerThanItsDesign) {
  QWidget& frame = *OpenDemo().parentWidget();
  const QSize design = frame.minimumSizeHint();
  // The events go to the native window rather than to a widget, so that the toolkit itself finds
  // the target and runs the drag as it does for a real mouse.
  QWindow& screen = *main_window().windowHandle();
  const auto drag_corner = [&](QPoint by) {
    // Two pixels inside the corner lies the border by which the frame is sized.
    const QPoint corner =
        frame.mapTo(&main_window(), QPoint(frame.width() - 2, frame.height() - 2));
    QTest::mousePress(&screen, Qt::LeftButton, {}, corner);
    QTest::mouseMove(&screen, corner + by);
    QTest::mouseRelease(&screen, Qt::LeftButton, {}, corner + by);
    return frame.size();
  };
  EXPECT_EQ(drag_corner({-2000, -2000}), design);
  // The frame has its least size from the drag before. So 400 to the left change nothing, and 40
  // downwards count in full.
  EXPECT_EQ(drag_corner({-400, 40}), design + QSize(0, 40));

  OnNextDialog([this](QWidget& dialog) {
    const QSize opened = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), opened);
    // Wider is allowed, but a height of 10 is raised to the height at which the dialog opened: the
    // result is 50 wider and just as high.
    dialog.resize(opened.width() + 50, 10);
    EXPECT_EQ(dialog.size(), opened + QSize(50, 0));
    Press(Qt::Key_Escape);
  });
  Choose(21);
}

TEST_F(Shell, TileAndCascadeFitTwoToFourDocumentsIntoTheAreaThatADesktopLeaves) {
  constexpr int kTile = 31;
  constexpr int kCascade = 33;
  // Each window whole, within the area, and tiled ones side by side.
  const auto expect_whole_within = [&](QSize room, int bar) {
    const QMdiArea& area = desktop().area();
    const QList<QMdiSubWindow*> frames = area.subWindowList();
    for (const QMdiSubWindow* frame : frames) {
      const std::string what = frame->windowTitle().toStdString() + " after " +
                               std::to_string(bar) + " in " + std::to_string(room.height());
      // The rectangle begins at the origin of the area, so a window that was pushed out to the
      // left or the top fails too.
      EXPECT_TRUE(QRect(QPoint(), room).contains(frame->geometry())) << what;
      EXPECT_GE(frame->width(), frame->minimumSizeHint().width()) << what;
      EXPECT_GE(frame->height(), frame->minimumSizeHint().height()) << what;
      for (const QMdiSubWindow* other : frames) {
        // Cascaded windows overlap by design, so only tiling is held to keeping them apart.
        if (bar != kTile || other == frame) continue;
        EXPECT_FALSE(other->geometry().intersects(frame->geometry())) << what;
      }
    }
    EXPECT_FALSE(area.verticalScrollBar()->isVisible() || area.horizontalScrollBar()->isVisible());
  };
  for (const char* language : {"ENGLISH", "CZECH"}) {
    services().options.language = language;
    Restart();
    OpenDemo();
    // The profile, then its statistics and its analysis, the largest of all windows, and then a
    // second profile.
    const std::function<void()> additions[]{
        // Each step adds one window, so two, three and four are arranged in turn, in both areas
        // and both languages.
        [&] { Run(Command::Statistics); }, [&] { Run(Command::Analysis); },
        [&] { Open(Write("app/second.log", Read(WriteDemo()))); }};
    for (const auto& add : additions) {
      // The statistics and the analysis belong to the profile that is active, and the window added
      // last would otherwise be in front.
      workspace().documents.All<windows::ProfileWindow>().front()->BringToFront();
      add();
      for (const QSize room : {kOpenboxArea, kPanelArea}) {
        SizeAreaTo(room);
        for (const int bar : {kTile, kCascade}) {
          Choose(bar);
          expect_whole_within(room, bar);
        }
      }
    }
    EXPECT_EQ(desktop().area().subWindowList().size(), 4);
  }
}

TEST_F(Shell, AWindowThatOpenedBeforeTheAreaHadItsSizeFitsItUntilItIsMovedOrSized) {
  // The area of 1024×768 before and after the window manager frames the main window.
  const QSize kUnframed(1024, 668);
  const QSize kFramed(1022, 666);
  QMdiArea& area = desktop().area();
  SizeAreaTo(kUnframed);
  OpenDemo();
  QMdiSubWindow& frame = *area.activeSubWindow();
  // The case needs a window that wants more than the area has, so that its width of 1024 comes
  // from the area and not from its own hint.
  ASSERT_GT(frame.sizeHint().width(), kUnframed.width());
  ASSERT_EQ(frame.width(), kUnframed.width());
  SizeAreaTo(kFramed);
  // Each dimension is the smaller of area and hint: 1022 in width, as the hint is above 1024, and
  // in height whichever of 666 and the hint is less.
  EXPECT_EQ(frame.geometry(), QRect(QPoint(), kFramed.boundedTo(frame.sizeHint())));
  EXPECT_FALSE(area.horizontalScrollBar()->isVisible() || area.verticalScrollBar()->isVisible());
  // And back, as far as it wants.
  SizeAreaTo(kUnframed);
  EXPECT_EQ(frame.width(), kUnframed.width());
  // Once the user has moved it, it stays where they put it.
  frame.move(10, 10);
  SizeAreaTo(kFramed);
  // It keeps its 1024 pixels although the area has only 1022: once moved, a window is no longer
  // fitted.
  EXPECT_EQ(frame.geometry(), QRect(QPoint(10, 10), QSize(kUnframed.width(), frame.height())));
}

TEST_F(Shell, AWindowKeepsItsDesignSizeWhereTheAreaIsSmaller) {
  QMdiArea& area = desktop().area();
  main_window().resize(500, 320);
  Settle();
  OpenDemo();
  Run(Command::Analysis);
  auto& frame = *area.activeSubWindow();
  // The least size that the layout accepts is the design size; the widget must have it both as a
  // limit and as its actual size.
  const QSize design = frame.widget()->layout()->minimumSize();
  EXPECT_EQ(frame.widget()->minimumSize(), design);
  EXPECT_EQ(frame.widget()->size(), design);
  // The window is not squeezed into the small area, so both bars have to appear to make the rest
  // of it reachable.
  EXPECT_TRUE(area.verticalScrollBar()->isVisible() && area.horizontalScrollBar()->isVisible());

  // Once there is room, into which it grows as far as it wants, it still cannot be made smaller.
  main_window().resize(1400, 900);
  Settle();
  EXPECT_GT(frame.widget()->width(), design.width());
  frame.resize(1, 1);  // As small as the user can drag it.
  EXPECT_EQ(frame.widget()->size(), design);
}

TEST_F(Shell, ClosingAWindowActivatesTheOneThatWasActiveBeforeIt) {
  OpenDemo();
  windows::ProfileWindow& second = Open(Write("app/second.log", Read(WriteDemo())));
  const QMdiArea& area = *main_window().findChild<QMdiArea*>();
  Run(Command::Statistics);
  // Closed with the mouse rather than by the command, since the frame's own way of closing must
  // choose the next window in the same manner.
  ClickCloseBox(*area.activeSubWindow());
  ASSERT_EQ(area.subWindowList().size(), 2);
  // Three windows were open. The second profile was active before the statistics, so it has to
  // follow, not the first one.
  EXPECT_EQ(area.activeSubWindow(), second.parentWidget());
  // The menus act on this module, so it has to change together with the window in front.
  EXPECT_EQ(desktop().actions().active(), &second.module());
}

TEST_F(Shell, AtItsLeastSizeAWindowShowsEveryControlWhole) {
  for (const char* language : {"ENGLISH", "CZECH"}) {
    services().options.language = language;
    Restart();
    windows::ProfileWindow& profile = OpenDemo();
    // Puts the profile on a line of the source, from which the detail and method windows opened
    // below take their subject.
    ASSERT_TRUE(profile.JumpTo({queries::JumpTarget::Page::Sources, 2, 6}));
    for (const Command command : {Command::Statistics, Command::Analysis, Command::Search,
                                  Command::RowDetail, Command::MethodView, Command::MethodDetail}) {
      // Each command refers to the profile, but the window opened by the one before is active by
      // now.
      profile.BringToFront();
      Run(command);
    }
    // Between shows both bounds of each criterion, with their labels.
    for (const char* code : {"RT", "RP", "MT", "MP"}) {
      Find<QAbstractButton>(main_window(), (std::string("opg") + code + "3").c_str()).click();
    }
    for (QMdiSubWindow* frame : desktop().area().subWindowList()) {
      frame->resize(1, 1);  // As small as the user can drag it.
      Settle();
      ExpectWhole(*frame->widget(), language);
    }
  }
}

TEST_F(Shell, AtTheLeastSizeTheAnalysisShowsItsNumbersWholeAndSomeOfTheText) {
  Write("app/main.prg", test::Crlf({"x = 1", "y = 2"}));
  // A profile made by hand whose run time of 12345.67890 seconds needs far wider columns than the
  // demo's.
  const Path extreme = Write("app/main.log", "12345.67890,,main,1,c:\\app\\main.fxp,1\r\n" +
                                                 test::LogOf("main:2:1 main:2:1"));
  for (const char* language : {"ENGLISH", "CZECH"}) {
    for (const bool demo : {true, false}) {
      services().options.language = language;
      Restart();
      demo ? OpenDemo() : Open(extreme);
      Run(Command::Analysis);
      // Every line, with its text; of the other profile, the line of 12345.67890 seconds.
      Find<QAbstractButton>(main_window(), demo ? "chkRP" : "chkRT").click();
      Find<QAbstractButton>(main_window(), "cmdAnalyze").click();
      const auto& list = Find<QTableView>(main_window(), "lsvAnalyze");
      const QHeaderView& header = *list.horizontalHeader();
      // With an empty list the loop over the rows would check nothing and pass.
      ASSERT_GT(list.model()->rowCount({}), 0);
      constexpr int kText = 6;
      for (const char* size : {"first", "least"}) {
        const std::string where = std::string(language) + " at the " + size + " size";
        // The first round measures the window as it opened, the second one after it was pushed
        // down to its minimum.
        if (size == std::string("least")) desktop().area().activeSubWindow()->resize(1, 1);
        Settle();
        EXPECT_LE(header.length(), list.viewport()->width()) << where;
        for (int column = 0; column < header.count(); ++column) {
          EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << where << column;
          // The text column may cut its contents, as it takes what the numbers leave. It is held
          // only to the width of 12 average characters, checked after the loop.
          if (column == kText) continue;
          for (int row = 0; row < list.model()->rowCount({}); ++row) {
            const QModelIndex cell = list.model()->index(row, column);
            EXPECT_LE(list.sizeHintForIndex(cell).width(), header.sectionSize(column))
                << where << ": " << cell.data().toString().toStdString();
          }
        }
        EXPECT_GE(header.sectionSize(kText), 12 * list.fontMetrics().averageCharWidth()) << where;
      }
    }
  }
}

TEST_F(Shell, TheCallingLineShowsWholeAtTheLeastAndTheTiledWidth) {
  for (const char* language : {"ENGLISH", "CZECH"}) {
    services().options.language = language;
    Restart();
    windows::ProfileWindow& profile = OpenDemo();
    // The second run of "calc", which the main program called.
    ASSERT_TRUE(profile.JumpTo({queries::JumpTarget::Page::Sources, 2}));
    // One step down chooses the caller, and then two steps up in the spin box choose the run. The
    // keys are sent as a user would give them, so the page reacts to each.
    QTest::keyClick(&Find(profile, "cboParent"), Qt::Key_Down);
    for (int step = 0; step < 2; ++step) QTest::keyClick(&Find(profile, "spnRun"), Qt::Key_Up);
    Run(Command::ShowInCallTree);
    auto& box = Find<QPlainTextEdit>(profile.page(), "txtTime");
    // Makes sure that the intended run is shown; a shorter text would fit anywhere.
    ASSERT_THAT(box.toPlainText().toStdString(), HasSubstr("0.900000 s, "));
    const auto expect_whole = [&](const std::string& where) {
      Settle();
      // A cursor at the end of the text stands on its last line. If its rectangle lies in the
      // viewport and there is nothing to scroll, the whole text is visible.
      QTextCursor end(box.document());
      end.movePosition(QTextCursor::End);
      EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect(end)))
          << where << ", " << language << ": " << box.width() << "x" << box.height();
      EXPECT_EQ(box.verticalScrollBar()->maximum(), 0) << where << ", " << language;
    };
    profile.parentWidget()->resize(1, 1);
    expect_whole("least");
    // Three more windows bring the number to four, so that tiling leaves the profile only part of
    // the area's width.
    Run(Command::Statistics);
    Run(Command::Analysis);
    Open(Write("app/second.log", Read(WriteDemo())));
    SizeAreaTo(kPanelArea);
    Choose(31);
    expect_whole("tiled");
  }
}

TEST_F(Shell, TileLeavesTheIconsOfMinimisedWindowsFree) {
  OpenDemo();
  Run(Command::Search);
  Open(Write("app/second.log", Read(WriteDemo())));
  SizeAreaTo(kPanelArea);
  auto& minimised = *qobject_cast<QMdiSubWindow*>(Find(main_window(), "XXF070").parentWidget());
  minimised.showMinimized();
  Settle();
  // Tile is 31 and Cascade 33; neither may cover the icon.
  for (const int bar : {31, 33}) {
    Choose(bar);
    for (const QMdiSubWindow* frame : desktop().area().subWindowList()) {
      if (frame == &minimised) continue;
      EXPECT_FALSE(frame->geometry().intersects(minimised.geometry()))
          << frame->windowTitle().toStdString() << " after " << bar;
    }
  }
  // Arranging must not restore the window either, which would free the place of its icon as well.
  EXPECT_TRUE(minimised.isMinimized());
}

TEST_F(Shell, TileAndCascadeKeepEveryWindowInSightWhateverTheLeastSizes) {
  // A profile whose times need five whole digits, another one, the statistics and the analysis:
  // at their least sizes together wider than the area, and then a fifth and a sixth window.
  Write("app/main.prg", test::Crlf({"x = 1", "y = 2"}));
  windows::ProfileWindow& wide = Open(Write(
      "app/main.log", "12345.67890,,main,2,c:\\app\\main.fxp,1\r\n" + test::LogOf("main:1:1")));
  ASSERT_TRUE(wide.JumpTo({queries::JumpTarget::Page::Sources, 1}));
  OpenDemo();
  Run(Command::Statistics);
  wide.BringToFront();
  Run(Command::Analysis);
  QMdiArea& area = desktop().area();
  // The areas that openbox leaves on screens of 1400×900 and 1024×768.
  const QSize kLargeArea = kOpenboxArea;
  const QSize kSmallArea(1022, 668);
  // Within the area, with no scroll bar and the icon where it was; and where `apart`, each window
  // at least at its least size beside the others.
  const auto expect_in_sight = [&](const std::string& what, QSize room, bool apart) {
    // The list includes the minimised windows, whose geometry is that of their icon.
    const QList<QMdiSubWindow*> frames = area.subWindowList();
    for (const QMdiSubWindow* frame : frames) {
      const std::string which = frame->windowTitle().toStdString() + " " + what + " in " +
                                std::to_string(room.width()) + "x" + std::to_string(room.height());
      EXPECT_TRUE(QRect(QPoint(), room).contains(frame->geometry())) << which;
      EXPECT_GE(frame->width(), frame->minimumSizeHint().width()) << which;
      EXPECT_GE(frame->height(), frame->minimumSizeHint().height()) << which;
      for (const QMdiSubWindow* other : frames) {
        // A pair is compared if the windows are to stand apart, or if either of them is an icon.
        // Two open windows may overlap otherwise, but an icon is never covered.
        if (other == frame || !(apart || other->isMinimized() || frame->isMinimized())) continue;
        EXPECT_FALSE(other->geometry().intersects(frame->geometry()))
            << which << " and " << other->windowTitle().toStdString();
      }
    }
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible()) << what;
    EXPECT_FALSE(area.verticalScrollBar()->isVisible()) << what;
  };
  // Where they overlap, no window hides the start of another one's title bar.
  const auto expect_titles_in_sight = [&](const std::string& what) {
    // In this order the lowest window comes first, so only those further on in the list can hide
    // the title of `below`.
    const QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
    for (auto below = stack.begin(); below != stack.end(); ++below) {
      const QPoint title = (*below)->pos() + QPoint(8, 8);
      for (auto above = below + 1; above != stack.end(); ++above) {
        EXPECT_FALSE((*above)->geometry().contains(title))
            << (*below)->windowTitle().toStdString() << " under "
            << (*above)->windowTitle().toStdString() << ", " << what;
      }
    }
  };
  const auto tile_and_cascade = [&](const std::string& what, QSize room, bool apart) {
    SizeAreaTo(room);
    // Where the windows were wider than the area, the user may have scrolled it.
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
      bar->setValue(bar->maximum());
    }
    Choose(31);
    expect_in_sight("tiled, " + what, room, apart);
    expect_titles_in_sight("tiled, " + what);
    Choose(33);
    // A cascade always overlaps, whatever was asked of tiling.
    expect_in_sight("cascaded, " + what, room, false);
    // The first one where the area begins.
    for (const QMdiSubWindow* frame : area.subWindowList(QMdiArea::StackingOrder)) {
      if (frame->isMinimized()) continue;
      // The first open window from the bottom of the stack is the one with which the cascade
      // begins. The bars were scrolled to their end before, so an arrangement that started from
      // the scrolled origin would miss this point.
      EXPECT_EQ(frame->pos(), QPoint()) << what;
      break;
    }
  };
  // Four tile apart in the large area, two of them in one column beside the widest.
  tile_and_cascade("four", kLargeArea, true);
  // Side by side the four would need more than 1022 pixels, so here they may overlap as long as
  // the titles stay visible.
  tile_and_cascade("four", kSmallArea, false);
  for (const Command command : {Command::Search, Command::RowDetail}) {
    wide.BringToFront();
    Run(command);
    // Five windows in the first round and six in the second; the count serves as the label.
    tile_and_cascade(std::to_string(area.subWindowList().size()), kLargeArea, false);
    tile_and_cascade(std::to_string(area.subWindowList().size()), kSmallArea, false);
  }
  // A minimised one keeps its icon free, also once the others leave room enough again.
  QMdiSubWindow& minimised = *area.subWindowList().back();
  minimised.showMinimized();
  Settle();
  // Kept for comparison, as the icon must stay exactly where it was and not merely remain
  // uncovered.
  const QRect icon = minimised.geometry();
  tile_and_cascade("five and an icon", kSmallArea, false);
  EXPECT_EQ(minimised.geometry(), icon);
  AnswerNextMessage("save the changes", QMessageBox::No);
  // The later profile takes its statistics with it. Of the six windows, these two and the search
  // go, which leaves the first profile, its analysis and the icon.
  workspace().documents.All<windows::ProfileWindow>().back()->Close();
  Find(main_window(), "XXF070").parentWidget()->close();  // The search.
  Settle();
  // Two windows have room side by side even in the small area, so they must be apart again.
  tile_and_cascade("two and an icon", kSmallArea, true);
}

TEST_F(Shell, TileOnASmallScreenKeepsEveryWindowAndItsCaptionInSight) {
  // The area that openbox leaves on a screen of 800×600.
  constexpr QSize kSmallScreen(798, 500);
  const QMdiArea& area = desktop().area();
  // How much of each window, and of its title bar from the left, no window above it covers.
  const auto expect_in_sight = [&](const std::string& what) {
    const QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.back(), area.activeSubWindow()) << what << ": the active window under another";
    // Takes a position in the stack and asks whether any window above it contains the point.
    const auto covered = [&](auto below, QPoint point) {
      return std::any_of(below + 1, stack.end(), [&](const QMdiSubWindow* above) {
        return above->geometry().contains(point);
      });
    };
    for (auto frame = stack.begin(); frame != stack.end(); ++frame) {
      const QRect place = (*frame)->geometry();
      const std::string which = (*frame)->windowTitle().toStdString() + " of " + what;
      int points = 0;
      int in_sight = 0;
      // Samples the window on a grid of 4 pixels. A point counts as visible if it lies within the
      // area and under no other window.
      for (int x = place.left(); x <= place.right(); x += 4) {
        for (int y = place.top(); y <= place.bottom(); y += 4, ++points) {
          in_sight += QRect(QPoint(), kSmallScreen).contains(x, y) && !covered(frame, {x, y});
        }
      }
      // Asks for at least a twentieth: a window of 200×120 gives 50 × 30 = 1500 points, of which
      // 75 must be in sight.
      EXPECT_GE(in_sight * 20, points) << which << ": " << in_sight * 100 / points << " % in sight";
      // The style draws the caption in the middle of the bar between the icon and the buttons.
      QStyleOptionTitleBar bar;
      bar.initFrom(*frame);
      bar.titleBarFlags = (*frame)->windowFlags();
      const QStyle& style = *(*frame)->style();
      const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, *frame);
      bar.rect = QRect(border, border, place.width() - 2 * border,
                       style.pixelMetric(QStyle::PM_TitleBarHeight, &bar, *frame));
      const QRect label =
          style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, *frame);
      // The caption is measured in the font that the application uses for these title bars, which
      // may differ from that of the frame.
      const int caption = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                              .horizontalAdvance((*frame)->windowTitle());
      int title = 0;
      // Walks along the title bar from the left until a window above covers it; `title` is then
      // the length that can be seen.
      while (title < place.width() &&
             !covered(frame, place.topLeft() + QPoint(title, border + 2))) {
        ++title;
      }
      // A centred caption ends half its width to the right of the middle. With the middle at 150
      // and a caption of 80, the first 190 pixels have to be free.
      EXPECT_GE(title, label.center().x() + caption / 2) << which << ": title bar";
      // Where it lies over another one, it takes no more than it needs.
      if (std::any_of(stack.begin(), frame, [&](const QMdiSubWindow* below) {
            // Only the windows lower in the stack are asked. One that overlaps them must be at its
            // least size, so that it hides no more than it has to.
            return below->geometry().intersects(place);
          })) {
        EXPECT_EQ(place.size(), (*frame)->minimumSizeHint()) << which;
      }
    }
  };
  // A profile with its statistics, analysis and row detail; then its method view and search; then
  // its method detail, and a second profile with its search.
  windows::ProfileWindow& profile = OpenDemo();
  ASSERT_TRUE(profile.JumpTo({queries::JumpTarget::Page::Sources, 2, 6}));
  // The steps bring the number of windows to four, six and nine.
  const std::vector<std::vector<std::function<void()>>> additions{
      {[&] { Run(Command::Statistics); }, [&] { Run(Command::Analysis); },
       [&] { Run(Command::RowDetail); }},
      {[&] { Run(Command::MethodView); }, [&] { Run(Command::Search); }},
      {[&] { Run(Command::MethodDetail); },
       [&] {
         Open(Write("app/second.log", Read(WriteDemo())));
         // The second profile has just opened and is active, so this search belongs to it and not
         // to the first one.
         Run(Command::Search);
       }}};
  SizeAreaTo(kSmallScreen);
  for (const auto& step : additions) {
    for (const auto& add : step) {
      profile.BringToFront();
      add();
    }
    const std::string what = std::to_string(area.subWindowList().size()) + " windows";
    Choose(31);
    expect_in_sight("tiled " + what);
    // Whichever of them is active.
    area.subWindowList().front()->widget()->setFocus();
    // The window created first becomes the active one. Tiling again has to put it on top, although
    // the arrangement before was made for another.
    desktop().area().setActiveSubWindow(area.subWindowList().front());
    Choose(31);
    expect_in_sight("tiled again " + what);
  }
  EXPECT_EQ(area.subWindowList().size(), 9);
}

TEST_F(Shell, AClickBringsAWindowToTheTopAlsoWhereItIsActive) {
  OpenDemo();
  Run(Command::Statistics);
  const QMdiArea& area = desktop().area();
  QMdiSubWindow& active = *area.activeSubWindow();
  QMdiSubWindow& other = *area.subWindowList().front();
  ASSERT_NE(&other, &active);
  // Where the other one lies over it, as an arrangement can leave them: on its title bar, on
  // its frame, and inside it.
  for (const QPoint at : {QPoint(active.width() / 3, 8), QPoint(1, active.height() / 2),
                          active.widget()->geometry().center()}) {
    // Covers the active window completely. Raising changes only the stacking, so the covered
    // window stays active, and a click on it brings no activation that could lift it.
    other.setGeometry(active.geometry());
    other.raise();
    // Where no child lies at the point, as on the border, the frame itself is the target.
    QWidget* target = active.childAt(at);
    if (target == nullptr) target = &active;
    // The event is sent straight to the target, so the window on top does not catch it. The point
    // is converted from the frame's coordinates to the target's.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&active, at));
    Settle();
    EXPECT_EQ(area.activeSubWindow(), &active);
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).back(), &active)
        << at.x() << "," << at.y();
  }
}

TEST_F(Shell, ARememberedWindowOpensWithinASmallerArea) {
  OpenDemo();
  Run(Command::Analysis);
  SizeAreaTo(kOpenboxArea);
  const QSize least = desktop().area().activeSubWindow()->minimumSizeHint();
  // In the first case the right edge would be at 600 + 900 = 1500 in an area of 1000, so x becomes
  // 100; the bottom would be at 750 of 700, so y becomes 250. In the second, 1300 is cut to 1000
  // and x falls to 0.
  const struct {
    QRect closed;
    QSize room;
    QRect opened;
  } kCases[]{
      // Moved in as far as it must.
      {{600, 300, 900, 450}, {1000, 700}, {100, 250, 900, 450}},
      // Narrowed to the area, which it then fills.
      {{200, 0, 1300, 450}, {1000, 700}, {0, 0, 1000, 450}},
      // Where the area is smaller than the window at its least, in the corner.
      {{300, 100, 900, 450}, least - QSize(50, 50), {QPoint(), least}},
  };
  for (const auto& [closed, room, opened] : kCases) {
    SizeAreaTo(kOpenboxArea);
    // Every round ends with the analysis open and active, and the next one starts by giving that
    // window its place.
    desktop().area().activeSubWindow()->setGeometry(closed);
    Run(Command::Close);
    // Only the stored record can carry the place over, as the new main window knows nothing of the
    // old one.
    Restart();
    SizeAreaTo(room);
    OpenDemo();
    Run(Command::Analysis);
    EXPECT_EQ(desktop().area().activeSubWindow()->geometry(), opened)
        << closed.x() << "," << closed.width() << " in " << room.width();
  }
}

TEST_F(Shell, AWindowClosedMinimisedOpensMinimised) {
  OpenDemo();
  Run(Command::Search);
  auto* frame = qobject_cast<QMdiSubWindow*>(Find(main_window(), "XXF070").parentWidget());
  frame->showMinimized();
  // The window is still an icon when it closes, and that is the state that has to be recorded.
  Run(Command::Close);
  Restart();
  OpenDemo();
  Run(Command::Search);
  EXPECT_TRUE(Find(main_window(), "XXF070").parentWidget()->isMinimized());
}

TEST_F(Shell, EditEntriesFollowTheControlThatHasTheFocus) {
  const auto editing = [&] {
    const Strings entries = Entries(kEditMenu);
    // The first seven entries are the ones that depend on the focused control; brackets mark those
    // that are disabled.
    return Strings(entries.begin(), entries.begin() + 7);
  };
  EXPECT_THAT(editing(),
              ElementsAre("[Undo]", "[Redo]", "-", "[Cut]", "[Copy]", "[Paste]", "[Select All]"));

  // The output window's list is read-only: its text can be copied, never cut.
  Choose(56);
  services().log.Warn("one");
  auto& list = Find<QPlainTextEdit>(main_window(), "edtList");
  list.setFocus();
  // Without a selection there would be nothing to copy. Cut and Paste stay disabled in spite of
  // it, as they would change the text.
  list.selectAll();
  Settle();
  EXPECT_THAT(editing(),
              ElementsAre("[Undo]", "[Redo]", "-", "[Cut]", "Copy", "[Paste]", "Select All"));
}

TEST_F(Shell, EditEntriesWorkInAnEditableComboBox) {
  // Text left over from before could pass for the result of Cut.
  QApplication::clipboard()->clear();
  QLineEdit& what = TypeInSearchText("calc");
  // Selects all of "calc", which the next entry then cuts. The strings returned are the entries
  // enabled when the menu opened, before the click took effect.
  EXPECT_THAT(ClickInMenu(kEditMenu, 30), IsSupersetOf({"Undo", "Select All"}));
  EXPECT_THAT(ClickInMenu(kEditMenu, 27), IsSupersetOf({"Cut", "Copy"}));
  EXPECT_EQ(what.text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "calc");
  EXPECT_THAT(ClickInMenu(kEditMenu, 29), testing::Contains("Paste"));
  // The second paste starts from a cursor behind the first, which gives "calccalc"; the undo below
  // takes back just this one.
  EXPECT_THAT(ClickInMenu(kEditMenu, 29), testing::Contains("Paste"));
  EXPECT_EQ(what.text(), "calccalc");
  ClickInMenu(kEditMenu, 25);
  EXPECT_EQ(what.text(), "calc");
}

TEST_F(Shell, CtrlRRedoesWhateverTheMenuLastShowed) {
  QLineEdit& what = TypeInSearchText("calc");
  // Only opens the menu and leaves it, so that it last showed Redo as disabled.
  EXPECT_THAT(ClickInMenu(kEditMenu, 0), testing::Not(testing::Contains("Redo")));
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(what.text(), "");
  // The menu has not been opened since the undo. The shortcut must go by the state of the control
  // and not by the one last shown.
  Press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(what.text(), "calc");
  EXPECT_THAT(ClickInMenu(kEditMenu, 0), testing::Not(testing::Contains("Redo")));
}

TEST_F(Shell, MenusListTheNewestFilesAndTheFirstWindows) {
  services().options.recent_file = true;
  services().options.max_file_count = 3;
  for (const char* file :
       {"/a", "/b", "/c&d", "/d", "/b", "/e", "/projects/customer/application/logs/run.zol"}) {
    // Seven additions, with "/b" twice, make six files. The limit of 5 drops the oldest, "/a", and
    // the second addition moves "/b" ahead of "/d".
    core::AddRecentFile(workspace().recent_files, file, 5);
  }
  Restart();
  EXPECT_THAT(workspace().recent_files, testing::SizeIs(5));
  // Three of the five files are listed, the newest first. The long path is shortened in the
  // middle, so its file name stays legible.
  EXPECT_THAT(LastEntries(kFileMenu, 7), ElementsAre("-", "/projects/customer/applica…/run.zol",
                                                     "/e", "/b", "More Files...", "-", "Quit"));

  services().options.max_window_count = 2;
  OpenDemo();
  ui::Window& second = OpenDemo();
  OpenDemo();
  EXPECT_THAT(Entries(kWindowMenu), ElementsAre("Tile", "-", "Cascade", "-", "1 Profile1",
                                                "2 Profile2", "More Windows..."));
  second.Release();
  // The two windows that remain fit into the limit of 2, so the entry for more is disabled. The
  // digit is the position in the menu, while the title keeps its own number.
  EXPECT_THAT(LastEntries(kWindowMenu, 4),
              ElementsAre("-", "1 Profile1", "2 Profile3", "[More Windows...]"));
}

TEST_F(Shell, ALongOperationAnswersEscAndPutsTheRestOff) {
  // An unsaved profile would bring up a question when the main window closes at the end.
  OpenDemo().profile().changed = false;
  {
    // The operation lasts as long as this block. What was put off can only happen after its
    // closing brace.
    core::LongOperation operation(services(), "Counting", {.total = 4, .cancellable = true});
    const auto press_meanwhile = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
      bool pressed = false;
      // The timer can fire only while a step handles events. The steps repeat until it has, so
      // `pressed` outlives the callback; a step of 0 adds no progress.
      QTimer::singleShot(0, [&] {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // The main window refuses to close for as long as the operation runs, but the wish is
        // remembered, as the last check shows.
        EXPECT_FALSE(main_window().close());
        pressed = true;
      });
      bool goes_on = true;
      while (!pressed) goes_on = operation.Step(0);
      return goes_on;
    };
    operation.Step();
    EXPECT_TRUE(press_meanwhile(Qt::Key_N, Qt::ControlModifier));
    EXPECT_EQ(main_window().statusBar()->currentMessage(), "Counting");
    // One step out of a total of 4 is 25 percent.
    EXPECT_EQ(main_window().statusBar()->findChild<QProgressBar*>()->value(), 25);
    EXPECT_EQ(Run(Command::Close), ui::ActionResult::Failed);

    AnswerNextMessage("", QMessageBox::No);
    EXPECT_TRUE(press_meanwhile(Qt::Key_Escape));
    Settle();
    AnswerNextMessage("", QMessageBox::Yes);
    // Only a confirmed Esc makes the step return false; after the No above the operation went on.
    EXPECT_FALSE(press_meanwhile(Qt::Key_Escape));
    // Neither did Ctrl+N open a document in the meantime, nor did Close remove the one that was
    // there.
    EXPECT_THAT(workspace().documents.windows(), testing::SizeIs(1));
  }
  EXPECT_EQ(main_window().statusBar()->currentMessage(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !main_window().isVisible(); }));
}

// These cases judge a separate process, so they see only its exit code, its messages and the files
// in the sandbox.
class RealProgram : public test::Sandbox {
 protected:
  /// The exit code of one of the scripts beside this file, which drive the program on a display
  /// of their own.
  static int Drive(const std::string& script, const Strings& arguments) {
    // A script receives the program and the example log first and then the arguments of the case,
    // for instance the file to save and the way to end.
    Strings all{ZOL_PROGRAM_FOLDER "/zol", ZOL_SOURCE_FOLDER "/examples/orders/coverage.log"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return platform::RunProcess({ZOL_SOURCE_FOLDER "/tests/app/" + script, all});
  }

  /// What the program stores when it ends: the options, a window record and the recent files.
  void ExpectStored(const Strings& recent_files) const {
    // Opened only after the program has ended, so that it reads what that run wrote.
    const platform::SettingsStore settings(Application::SettingsFile());
    EXPECT_EQ(core::RestoreOptions(settings, {}).def_path_new,
              ZOL_SOURCE_FOLDER "/examples/orders");
    EXPECT_TRUE(core::RestoreToolBar(settings, "XXTOOL_1"));
    EXPECT_EQ(core::RestoreHistory(settings, core::kRecentFiles), recent_files);
  }
};

TEST_F(RealProgram, SavesTheExampleAndStoresAllWhenAskedToEnd) {
  // Through its menu, and as the system asks at log-out and when its terminal closes.
  for (const char* how : {"menu", "TERM", "HUP"}) {
    SCOPED_TRACE(how);
    // Files left by the round before would let the next one pass even if it stored nothing.
    std::filesystem::remove(Application::SettingsFile());
    std::filesystem::remove(In("a.zolx"));
    EXPECT_EQ(Drive("save_and_quit", {In("a.zolx"), how}), 0);
    // A saved file is a zip archive: the test run of unzip checks its contents and names each
    // member.
    EXPECT_THAT(OutputOf("unzip", {"-t", In("a.zolx")}), HasSubstr("XXT100.DBF"));
    ExpectStored({In("a.zolx")});
  }
}

TEST_F(RealProgram, HasTheKeysOnceItHasStartedWhereNoWindowManagerGivesThem) {
  EXPECT_EQ(Drive("keys_at_start", {}), 0);
}

TEST_F(RealProgram, KeepsTheKeysOnTheLineGridWhenTheWindowIsMinimisedMaximisedAndRestored) {
  EXPECT_EQ(Drive("keys_around_minimise", {}), 0);
}

TEST_F(RealProgram, AWindowRestoredFromItsIconByEveryWayComesBackAsItWasWithItsKeys) {
  EXPECT_EQ(Drive("restore_every_way", {}), 0);
}

TEST_F(RealProgram, TheEditMenuOpenedByKeysActsOnTheControlThatHadThemAndItsSelection) {
  EXPECT_EQ(Drive("edit_menu_by_keys", {}), 0);
}

TEST_F(RealProgram, AsksBeforeTheSystemEndsItAndStaysWhenThatIsCancelled) {
  EXPECT_EQ(Drive("end_unsaved", {}), 0);
  ExpectStored({});
  // Only the sandbox's own folders remain, so a program that is ended without saving leaves
  // nothing beside them.
  EXPECT_EQ(List("."), Strings({"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}));
}

TEST_F(RealProgram, EndsWhenASignalAsksThoughItCannotStoreTheSettings) {
  EXPECT_EQ(Drive("end_unstored", {In("errors")}), 0);
  EXPECT_THAT(Read("errors"), HasSubstr("The settings could not be saved in " +
                                        Application::SettingsFile().native() + ".\n"));
}

TEST_F(RealProgram, NamesAToolThatIsMissingBeforeItStarts) {
  // Everything on the path but the session manager.
  const Path tools = In("tools");
  std::filesystem::create_directory(tools);
  for (const QString& folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts)) {
    // A folder on the path may not exist, and a name may occur in several. Both errors are
    // ignored: the first link stays, just as the first match wins in a search of the path.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ui::ToPath(folder), ignored)) {
      const Path name = entry.path().filename();
      if (name != "xsm") std::filesystem::create_symlink(entry.path(), tools / name, ignored);
    }
  }
  // Comes after the loop, which still needs the real path.
  SetEnvironment("PATH", tools.native());
  // The shell is named by its full path and replaces itself with the script, so the exit code is
  // the script's own. Here $0 carries the message file and "$@" the command.
  EXPECT_EQ(platform::RunProcess({"/bin/sh",
                                  {"-c", R"(exec "$@" 2>"$0")", In("errors"),
                                   ZOL_SOURCE_FOLDER "/tests/app/end_session"}}),
            127);
  // The exit code 127 is the shell's usual one for any command that is not found; only the message
  // tells which one was missing.
  EXPECT_THAT(Read("errors"), HasSubstr("without xsm"));
}

TEST_F(RealProgram, AHighlightedLineIsBoldInEveryCellAlongWithOthersAsAlone) {
  EXPECT_EQ(Drive("highlight_in_every_cell", {}), 0);
}

TEST_F(RealProgram, AsksAtTheEndOfASessionOnlyWhereTheSessionLetsIt) {
  EXPECT_EQ(Drive("end_session", {}), 0);
  // Nothing was saved under a name, so the list of recent files must be empty, while the options
  // and the window record are stored.
  ExpectStored({});
  // The profile that was not saved leaves no working file.
  EXPECT_THAT(List(platform::PrivateTemporaryFolder()), ElementsAre("ZOL.LST"));
}

}  // namespace
}  // namespace zol::app
