/*
 * Drives the controls of a window as a user would, with keys, right-clicks and menu choices, and
 * checks their text, their menus and the commands on offer. Focused puts one control into the
 * fixture's window, shows it and gives it the focus; most tests start there. FromMenu then opens
 * the context menu and reports its enabled entries. Commands are looked up through the desktop's
 * actions, which the last tests check with several containers and with two windows.
 */
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "support/with_windows.h"
#include "ui/anchor_layout.h"
#include "ui/number_entry.h"

namespace zol::ui {
namespace {

using test::Find;
using testing::ElementsAre;

class Controls : public test::WithWindows {
 protected:
  template <class Control, class... Arguments>
  Control& Focused(Arguments... arguments) {
    // The control is made before the window is shown, and the focus is set after that. Settle lets
    // the pending events run, so that keys sent next reach the control.
    auto* control = window->New<Control>("control", arguments...);
    window->setMinimumSize(300, 200);
    desktop().Show(window, Desktop::Place::Cascaded);
    control->setFocus();
    Settle();
    return *control;
  }

  /// Right-clicks, and chooses the entry with that text. Gives the entries that were enabled.
  test::Strings FromMenu(QWidget& control, const std::string& choice) {
    // Taking then_ out leaves it empty, so a handler serves one choice only and cannot run for a
    // later menu.
    return FromContextMenu(control, {2, 2}, choice, std::exchange(then_, nullptr));
  }

  Window* window = new Window(desktop(), "XXF012");
  std::function<void(QWidget&)> then_;  ///< For the dialog that the next choice opens.
};

// A move gap places the end that far from the far edge: 100 - 5 - 20 = 75. A stretch gap then sets
// the length from the new position: with gaps of 30 and 5, the position is 50 and the length 100 -
// 50 - 5 = 45. The order matters, since stretching first would use the old position.
TEST(Anchors, MoveThenStretchWithinTheirLimits) {
  const std::tuple<Anchor, int, std::pair<int, int>> cases[] = {
      {{.position = 10, .length = 20}, 500, {10, 20}},
      {{.length = 20, .move_gap = 5}, 100, {75, 20}},
      {{.position = 10, .stretch_gap = 0}, 100, {10, 90}},
      {{.position = 10, .stretch_gap = 0, .length_limits = {20}}, 25, {10, 20}},
      {{.length = 20, .move_gap = 30, .stretch_gap = 5}, 100, {50, 45}},
      {{.length = 20, .move_gap = 0, .position_limits = {100, 50}}, 100, {100, 20}},
      {{.length = 20, .move_gap = 0, .position_limits = {100, 50}}, 140, {50, 20}}};
  for (const auto& [anchor, room, expected] : cases) EXPECT_EQ(anchor.In(room), expected);
}

TEST_F(Controls, ANumberStaysInItsRange) {
  auto& entry = Focused<NumberEntry>(0.1, 100, 2);
  int changes = 0;
  QObject::connect(&entry, &NumberEntry::InteractiveChange, [&] { ++changes; });
  const auto shown = [&] { return test::Show(entry.text().toStdString(), entry.value()); };

  // A value set by the program is neither limited nor reported. The range applies only once the
  // user changes something: one step down from 150 lands on 100.
  entry.SetValue(150);
  EXPECT_EQ(shown(), "150.00 150");
  EXPECT_EQ(changes, 0);
  Press(Qt::Key_Down);
  EXPECT_EQ(shown(), "100.00 100");
  Press(Qt::Key_Up);
  // Down was the one change so far. Up at the upper limit leaves the value as it was and must not
  // be reported.
  EXPECT_EQ(changes, 1);
  Press(Qt::Key_Down);
  EXPECT_EQ(shown(), "99.99 99.99");
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(shown(), "0.10 0.1");

  entry.selectAll();
  // The x is dropped and 15 is shown as typed. The 0 that follows would make 150, so the entry
  // goes to its limit and shows it with both decimals.
  QTest::keyClicks(&entry, "1x5");
  EXPECT_EQ(shown(), "15 15");
  QTest::keyClicks(&entry, "0");
  EXPECT_EQ(shown(), "100.00 100");
}

TEST_F(Controls, TheEditMenuOffersWhatTheBoxAllows) {
  auto& box = Focused<TextBox>("text");
  EXPECT_EQ(box.palette().base().color(), Qt::yellow);
  EXPECT_THAT(FromMenu(box, "Clear"), ElementsAre("Cut", "Copy", "Paste", "Select All", "Clear"));
  EXPECT_EQ(box.text(), "");

  // The focus is taken away and given back around the change, so that the colour for a focused box
  // is chosen again, now for a read-only one.
  box.clearFocus();
  box.setReadOnly(true);
  box.setFocus();
  EXPECT_NE(box.palette().base().color(), Qt::yellow);
  EXPECT_THAT(FromMenu(box, ""), ElementsAre("Copy", "Select All"));

  // Closing the window comes last, because the box belongs to it.
  EXPECT_THAT(FromMenu(*window, "Close"), ElementsAre("Close", "Help"));
  EXPECT_EQ(desktop().actions().active(), nullptr);
}

TEST_F(Controls, ADropDownListOffersTheEditMenuToCopyWhatItShows) {
  auto& list = Focused<ComboBox>();
  list.addItems({"first", "second"});
  list.setCurrentIndex(1);
  // Emptied first, so that a text left by something else cannot pass for the copied one.
  QApplication::clipboard()->clear();
  EXPECT_THAT(FromMenu(list, "Copy"), ElementsAre("Copy", "Select All"));
  EXPECT_EQ(QApplication::clipboard()->text(), "second");
  EXPECT_EQ(list.currentIndex(), 1);

  auto& fonts = *window->New<FontComboBox>("fonts");
  EXPECT_FALSE(fonts.isEditable());
  EXPECT_THAT(FromMenu(fonts, ""), ElementsAre("Copy", "Select All"));
}

TEST_F(Controls, AHighlightedEntryOfAContextMenuShowsItsStatusText) {
  auto& box = Focused<TextBox>("text");
  const QStatusBar& status = *main_window().statusBar();
  test::Strings shown;
  // The handler has to be in place before the click is sent, because it works on the menu while
  // that is open. The texts are collected there and compared only after the menu has closed.
  OnNextDialog([&](QWidget& popup) {
    auto& menu = static_cast<QMenu&>(popup);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down}) {
      QTest::keyClick(&menu, key);
      shown.push_back(status.currentMessage().toStdString());
    }
    // An entry under the mouse must show its text just as one reached by keys does.
    QTest::mouseMove(&menu, menu.actionGeometry(&test::Find<QAction>(menu, "bar30")).center());
    shown.push_back(status.currentMessage().toStdString());
    QTest::keyClick(&menu, Qt::Key_Escape);
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, {2, 2}, box.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&box, &click);
  EXPECT_THAT(shown,
              ElementsAre("Moves the selection to the clipboard",
                          "Copies the selection to the clipboard", "Selects the whole text"));
  // Closing the menu must also take its last text off the status bar.
  EXPECT_EQ(status.currentMessage(), "");
}

TEST_F(Controls, AnEditBoxOffersClearOnlyWhereItKnowsHowToClearItselfWhetherItCanBeEditedOrNot) {
  auto& box = Focused<EditBox>();
  QTest::keyClicks(&box, "some text");
  // The menu is asked for on the viewport, the inner widget that gets the mouse events of a
  // scrolling text box.
  EXPECT_THAT(FromMenu(*box.viewport(), ""),
              ElementsAre("Cut", "Copy", "Paste", "Select All", "Zoom..."));
  box.setReadOnly(true);
  EXPECT_THAT(FromMenu(*box.viewport(), ""), ElementsAre("Copy", "Select All", "Zoom..."));
  EXPECT_EQ(box.toPlainText(), "some text");

  int clearings = 0;
  // The box calls this function instead of emptying itself. As it only counts, the text must still
  // be there at the end.
  box.SetClearContent([&] { ++clearings; });
  EXPECT_THAT(FromMenu(*box.viewport(), "Clear"),
              ElementsAre("Copy", "Select All", "Clear", "Zoom..."));
  box.setReadOnly(false);
  EXPECT_THAT(FromMenu(*box.viewport(), "Clear"),
              ElementsAre("Cut", "Copy", "Paste", "Select All", "Clear", "Zoom..."));
  EXPECT_EQ(clearings, 2);
  EXPECT_EQ(box.toPlainText(), "some text");
}

TEST_F(Controls, CancellingTheZoomEditorKeepsWhatWasApplied) {
  auto& box = Focused<EditBox>();
  // Set before the menu is used, since it runs while the editor is open. Only the text present
  // when cmdApply is clicked may reach the box; what is typed afterwards goes with Escape.
  then_ = [&](QWidget& editor) {
    EXPECT_FALSE(IsOffered(Command::Open));
    QTest::keyClicks(&Find(editor, "edtValue"), "kept");
    Find<QPushButton>(editor, "cmdApply").click();
    QTest::keyClicks(&Find(editor, "edtValue"), " and dropped");
    Press(Qt::Key_Escape);
  };
  FromMenu(*box.viewport(), "Zoom...");
  EXPECT_EQ(box.toPlainText(), "kept");
  // Once the editor has closed, the commands must go to the window again.
  EXPECT_EQ(desktop().actions().active(), &window->module());
}

TEST_F(Controls, AKeyAsksThePageTheWindowTheApplicationAndTheControlInTurn) {
  auto& box = Focused<TextBox>();
  ActionContainer page;
  // The module keeps a pointer to this local container, so the window has to be released before
  // the test ends.
  window->module().dynamic = &page;
  std::string asked;
  char taker = 0;
  bool page_offers = true;
  const auto action = [&](char name) {
    return Action{Command::ToggleMark,
                  [&, name](const Invocation& call) {
                    // Each action adds its letter when asked, or a question mark if the call did
                    // not come from a key. Denied passes the key on to the next container, and Ok
                    // ends the search.
                    asked += call.by_key ? name : '?';
                    return name == taker ? ActionResult::Ok : ActionResult::Denied;
                  },
                  [&, name] { return name != 'p' || page_offers; }};
  };
  page.Add(action('p'));
  window->module().basic.Add(action('w'));
  desktop().actions().system().basic.Add(action('a'));

  const std::tuple<bool, char, const char*> cases[] = {
      {true, 'p', "p"}, {true, 'w', "pw"}, {false, 'a', "wa"}, {true, 0, "pwa "}};
  for (const auto& [offered, name, expected] : cases) {
    std::tie(page_offers, taker, asked) = std::tuple(offered, name, "");
    // The offers have changed since the last round, so they have to be worked out again before the
    // key is pressed.
    desktop().actions().SetFlags();
    Press(Qt::Key_Space);
    EXPECT_EQ(asked + box.text().toStdString(), expected);
  }
  // These actions refer to local variables and would outlast them in the desktop's container.
  desktop().actions().system().basic = {};
  window->Release();
}

TEST_F(Controls, ClosingAnotherWindowLeavesTheActiveOneItsCommands) {
  Focused<TextBox>();
  // The demo window is now the active one, so releasing the first closes a window in the
  // background. Its commands must go without taking those of the demo with them.
  OpenDemo();
  window->Release();
  Settle();
  EXPECT_TRUE(IsOffered(Command::Save));
}

}  // namespace
}  // namespace zol::ui
