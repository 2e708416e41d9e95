/*
 * Drives the small dialogs with simulated keys, clicks and mouse moves, and checks what they show
 * and what they change in the workspace. A dialog holds up the code that opens it, so a test first
 * hands OnNextDialog a lambda that acts on the dialog and closes it, and opens the dialog only
 * afterwards; in the other order nothing would close it. Results come back through locals captured
 * by reference, which are read once the opening call returns. The last test needs no window and
 * checks how a version is shortened.
 */
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "core/recent_files.h"
#include "dialogs/about_dialog.h"
#include "dialogs/call_chooser_dialog.h"
#include "dialogs/locate_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/smtp_dialog.h"
#include "dialogs/watermark_dialog.h"
#include "support/with_windows.h"
#include "ui/zoom_editor.h"

namespace zol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::Command;

// Choose takes these numbers to pick an entry, so they must stay in step with the main menu's own.
constexpr int kMoreFiles = 23;
constexpr int kMoreWindows = 35;
constexpr int kAbout = 55;

class SmallDialogs : public test::WithWindows {
 protected:
  // With room for one file in the menu, two saved files are enough to need the dialog behind
  // kMoreFiles. A test that wants more entries raises the limit before it saves.
  SmallDialogs() {
    services().options.recent_file = true;
    services().options.max_file_count = 1;
  }

  /// Saved as "app/1.zol" to "app/`count`.zol", the last one newest among the recent files.
  void SaveProfiles(int count) {
    OpenDemo();
    for (int number = 1; number <= count; ++number) {
      // The answer has to be waiting before SaveAs asks for a name. The ASSERT leaves only this
      // helper, not the test that called it, and compiles only while the helper returns void.
      AnswerNextFileDialog("app/" + std::to_string(number) + ".zol");
      ASSERT_EQ(Run(Command::SaveAs), ui::ActionResult::Ok);
    }
    // Leaves no window behind, so that Titles() later tells only what a dialog opened.
    Run(Command::Close);
  }

  /// The end of the File menu.
  test::Strings RecentBars() {
    const test::Strings bars = Entries(1);
    // Six entries are three files, "More Files...", the separator and "Quit". The minimum keeps
    // the start of the range inside a shorter menu.
    return {bars.end() - std::min<std::ptrdiff_t>(std::ssize(bars), 6), bars.end()};
  }
  std::string Caption(const Path& file) { return core::RecentFileCaption(In(file)); }

  /// Right-clicks the box and chooses Clear where its menu offers it. Tells whether it did.
  bool ChooseClear(QPlainTextEdit& box) {
    bool offered = false;
    OnNextDialog([&](QWidget& menu) {
      for (QAction* bar : menu.actions()) {
        // The mark of the access key is dropped from a copy of the text, so "&Clear" and "Clear"
        // compare alike.
        if (bar->text().remove('&') != "Clear") continue;
        offered = bar->isEnabled();
        if (offered) static_cast<QMenu&>(menu).setActiveAction(bar);
      }
      // Return triggers the entry made active above. Without an enabled Clear, Escape closes the
      // menu with nothing chosen.
      QTest::keyClick(&menu, offered ? Qt::Key_Return : Qt::Key_Escape);
    });
    const QPoint at(5, 5);
    // A text box gets its mouse events through its viewport, so position and receiver are the
    // viewport's. sendEvent delivers at once, and `offered` is read right after it, so the menu
    // must have come and gone within that call.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, box.viewport()->mapToGlobal(at));
    QApplication::sendEvent(box.viewport(), &click);
    return offered;
  }

  /// The paths that the list shows, after `act` and OK or Cancel.
  test::Strings ShowRecentFiles(const std::function<void(QListWidget&)>& act, bool ok = true) {
    test::Strings shown;
    // The rows are read after `act` but before the button closes the dialog. They are therefore
    // what the user saw, even where Cancel then discards the changes.
    OnNextDialog([&](QWidget& dialog) {
      auto& list = test::Find<QListWidget>(dialog, "lstFiles");
      act(list);
      for (int row = 0; row < list.count(); ++row)
        shown.push_back(list.item(row)->text().toStdString());
      test::Find<QPushButton>(dialog, ok ? "cmdOK" : "cmdCancel").click();
    });
    Choose(kMoreFiles);
    return shown;
  }

  // The acts passed to ShowRecentFiles get only the list, so the buttons are reached through the
  // parent they share with it.
  static void Click(QListWidget& list, const char* button) {
    test::Find<QAbstractButton>(*list.parentWidget(), button).click();
  }

  test::Strings Titles() {
    test::Strings titles;
    for (const ui::Window* window : workspace().documents.windows())
      titles.push_back(window->windowTitle().toStdString());
    return titles;
  }
};

TEST_F(SmallDialogs, TheFileMenuShowsTheNewestFilesAndOffersTheRest) {
  services().options.max_file_count = 3;
  SaveProfiles(5);
  // The second round looks at the menu after a restart, so the files must have been stored and
  // read back in the same order.
  for (int start = 0; start < 2; ++start) {
    EXPECT_THAT(RecentBars(), ElementsAre(Caption("app/5.zol"), Caption("app/4.zol"),
                                          Caption("app/3.zol"), "More Files...", "-", "Quit"))
        << "start " << start;
    Restart();
  }
}

TEST_F(SmallDialogs, ChosenRecentFilesOpenInTheOrderOfTheList) {
  SaveProfiles(4);
  const test::Strings all{In("app/1.zol"), In("app/2.zol"), In("app/3.zol"), In("app/4.zol")};
  EXPECT_EQ(ShowRecentFiles([](QListWidget& list) {
              // Starts from no selection, so that only the rows picked here are opened. Row 3 is
              // selected before row 1, yet file 2 opens before file 4: the place in the list
              // decides, not the order of selection.
              list.clearSelection();
              list.item(3)->setSelected(true);
              list.item(1)->setSelected(true);
            }),
            all);
  EXPECT_THAT(Titles(), ElementsAre(all[1], all[3]));
  // Opening made those the newest.
  EXPECT_THAT(workspace().recent_files, ElementsAre(all[0], all[2], all[1], all[3]));
}

TEST_F(SmallDialogs, ControlsShowTheirStatusTextsInTheMainWindow) {
  SaveProfiles(2);
  const QStatusBar& status = *main_window().statusBar();
  test::Strings shown;
  ShowRecentFiles([&](QListWidget& list) {
    QWidget& dialog = *list.window();
    // The move is sent to the dialog's window at the centre of the control, so Qt itself finds the
    // control under the mouse, as it does for a real one. The main window's status text is read
    // straight after.
    const auto hover = [&](const QWidget& control) {
      QTest::mouseMove(dialog.windowHandle(), control.mapTo(&dialog, control.rect().center()));
      shown.push_back(status.currentMessage().toStdString());
    };
    QTest::mouseMove(dialog.windowHandle(), {1, 1});  // The mouse comes in over the margin.
    hover(test::Find(dialog, "cmdDele"));
    hover(test::Find(dialog, "cmdDeleF"));
    // The list has no status text of its own, so the empty string expected for it proves that the
    // text of the button before it was taken away.
    hover(list);
  });
  EXPECT_THAT(shown, ElementsAre("Remove the selected files from the list",
                                 "Remove the files that no longer exist from the list", ""));

  reports::Email email;
  shown.clear();
  OnNextDialog([&](QWidget& dialog) {
    // Focus reaches a box only in the active window, and no window manager activates it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The mouse rests over no box, so that only the focus gives a status text.
    QTest::mouseMove(dialog.windowHandle(), {1, 1});
    Settle();
    QWidget& server = test::Find(dialog, "txtSMTP");
    server.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasFocus(); }));
    // The text is read before each Tab: first for the server box, then for the port box that Tab
    // leads to. The second Tab only moves on and is not looked at.
    for (int box = 0; box < 2; ++box) {
      shown.push_back(status.currentMessage().toStdString());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    test::Find<QPushButton>(dialog, "cmdCancel").click();
  });
  dialogs::SmtpDialog(desktop(), {.smtp = true}, email).Exec();
  EXPECT_THAT(shown,
              ElementsAre("Name or IP address of the SMTP server", "Port of the SMTP server"));
}

TEST_F(SmallDialogs, EachDialogHasTheBoxesOfItsKind) {
  const profile::Profile& profile = OpenDemo().profile();
  const std::vector<queries::Callee> callees{{0, {{1, 0.5}}}};
  std::vector<core::LostFile> lost{{"c:\\app\\a.prg", {}}};
  // Gives one letter for each box or title the dialog's frame asks for, in the order of the table
  // below: "TXC" is a title with maximize and close but no minimize. The rvalue reference lets a
  // temporary dialog be passed, which lives until the call has returned.
  const auto boxes = [&](ui::Dialog&& dialog) {
    std::string shown;
    OnNextDialog([&](QWidget& frame) {
      const Qt::WindowFlags flags = frame.windowFlags();
      // Only the first pair names its type; the braced ones take theirs from it.
      for (const auto& [flag, letter] : {std::pair(Qt::WindowTitleHint, 'T'),
                                         {Qt::WindowMinimizeButtonHint, 'N'},
                                         {Qt::WindowMaximizeButtonHint, 'X'},
                                         {Qt::WindowCloseButtonHint, 'C'}}) {
        if (flags & flag) shown += letter;
      }
      // Escape has to close even the dialog that has no close box, or Exec would not return.
      Press(Qt::Key_Escape);
    });
    dialog.Exec();
    return shown;
  };
  EXPECT_EQ(boxes(dialogs::AboutDialog(desktop(), {"1.0", "a@b", "w"})), "TC");
  EXPECT_EQ(boxes(ui::ZoomEditor(desktop(), "text", {})), "TXC");
  EXPECT_EQ(boxes(dialogs::CallChooserDialog(desktop(), profile, callees)), "");
  EXPECT_EQ(boxes(dialogs::LocateSourcesDialog(desktop(), lost)), "TNXC");
}

TEST_F(SmallDialogs, EntriesAreRemovedOnlyWithOk) {
  SaveProfiles(3);
  // The file goes from the disk while its entry stays in the list, which is the case that cmdDeleF
  // looks for.
  std::filesystem::remove(In("app/2.zol"));
  const auto remove_missing = [](QListWidget& list) {
    // With nothing selected, OK only stores the shortened list and opens no file, as the empty
    // Titles() below confirms.
    list.clearSelection();
    Click(list, "cmdDeleF");
  };
  // With Cancel the dialog shows two rows, but the workspace still holds all three.
  EXPECT_THAT(ShowRecentFiles(remove_missing, false),
              ElementsAre(In("app/1.zol"), In("app/3.zol")));
  EXPECT_EQ(workspace().recent_files.size(), 3);

  ShowRecentFiles(remove_missing);
  EXPECT_THAT(workspace().recent_files, ElementsAre(In("app/1.zol"), In("app/3.zol")));
  EXPECT_THAT(Titles(), IsEmpty());

  // Deleting the selected entries leaves nothing to delete, and an empty list.
  EXPECT_THAT(ShowRecentFiles([](QListWidget& list) {
                list.selectAll();
                Click(list, "cmdDele");
                EXPECT_FALSE(test::Find(*list.parentWidget(), "cmdDeleF").isEnabled());
              }),
              IsEmpty());
  EXPECT_THAT(workspace().recent_files, IsEmpty());
  EXPECT_THAT(Titles(), IsEmpty());
}

TEST_F(SmallDialogs, TheWindowListBringsTheChosenWindowToTheFront) {
  // Two profiles and one statistics window exceed the limit of one, which brings up "More
  // Windows...".
  services().options.max_window_count = 1;
  windows::ProfileWindow& first = OpenDemo();
  OpenDemo();
  Run(Command::Statistics);
  EXPECT_EQ(Entries(5).back(), "More Windows...");
  test::Strings listed;
  OnNextDialog([&](QWidget& dialog) {
    auto& list = test::Find<QListWidget>(dialog, "lstFiles");
    for (int row = 0; row < list.count(); ++row)
      listed.push_back(list.item(row)->text().toStdString());
    // Row 0 is the window opened first, not the latest one, so the choice has to change which
    // window is in front.
    list.setCurrentRow(0);
    test::Find<QPushButton>(dialog, "cmdOK").click();
  });
  Choose(kMoreWindows);
  EXPECT_EQ(listed, Titles());
  EXPECT_EQ(listed.size(), 3);
  EXPECT_EQ(desktop().actions().active(), &first.module());
}

TEST_F(SmallDialogs, TheAboutBoxLinksOnlyWhatTheBuildNames) {
  const auto show = [&](const std::function<void()>& open) {
    std::map<std::string, std::string> labels;
    OnNextDialog([&](QWidget& dialog) {
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels without a name and labels that hold a picture have no text worth comparing.
        if (!label->objectName().isEmpty() && label->pixmap().isNull()) {
          labels[label->objectName().toStdString()] = label->text().toStdString();
        }
      }
      test::Find<QPushButton>(dialog, "cmdOK").click();
    });
    open();
    return labels;
  };
  auto labels = show([&] { Choose(kAbout); });
  // The name carries the short form of the version shown beside it, as "2.0.1" gives "2.0" further
  // down.
  EXPECT_EQ(labels["lblApp"], "Quorvel " + dialogs::ShortVersion(labels["lblVersion1"]));
  EXPECT_THAT(labels["lblVersion1"], testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
  EXPECT_EQ(labels["lblAuthorName"], "The Quorvel developers");
  // Asked with contains, since operator[] would itself add an empty entry for the missing label.
  EXPECT_FALSE(labels.contains("lblhpWWW"));

  labels = show([&] {
    dialogs::AboutDialog(desktop(), {"2.0.1", "team@example.org", "https://example.org/q"}).Exec();
  });
  EXPECT_EQ(labels["lblApp"], "Quorvel 2.0");
  EXPECT_EQ(labels["lblhpWWW"], "https://example.org/q");
}

TEST_F(SmallDialogs, CtrlEndInTheOutputGoesToTheEndOfTheLastLine) {
  Choose(56);
  services().log.Warn("one");
  services().log.Warn("two");
  auto& output = test::Find<QPlainTextEdit>(main_window(), "edtList");
  output.setFocus();
  const auto caret = [&](Qt::Key key) {
    Press(key, Qt::ControlModifier);
    return output.textCursor().position();
  };
  // The text ends in a line break, so its very last position lies on the empty line below. The end
  // of the last written line is one before that.
  EXPECT_EQ(caret(Qt::Key_End), output.toPlainText().size() - 1);
  EXPECT_EQ(caret(Qt::Key_Home), 0);
}

TEST_F(SmallDialogs, ClearIsOfferedByTheBoxesThatKnowHowToClearThemselvesAlone) {
  using Act = std::function<void(QWidget&)>;
  reports::Email email;
  reports::Watermark watermark;
  // Turns a call that runs a dialog into a function that takes an act, registers it, and then runs
  // the dialog. `exec` and `act` are captured by copy because the lambdas are called after the
  // parameters they came from may be gone.
  const auto modal = [&](const std::function<void()>& exec) {
    return [this, exec](const Act& act) {
      OnNextDialog([act](QWidget& dialog) {
        act(dialog);
        static_cast<QDialog&>(dialog).reject();
      });
      exec();
    };
  };
  const auto message =
      modal([&] { dialogs::MessageDialog(desktop(), {.body = true}, email).Exec(); });
  const auto watermarks = modal([&] {
    dialogs::WatermarkDialog(desktop(), {.html = true, .picture = true}, watermark).Exec();
  });
  const struct {
    const char* box;
    std::function<void(const Act&)> open;
    bool offered;
  } cases[] = {
      {"edtList",
       [&](const Act& act) {
         // The output is part of the main window and not a dialog, so the act is called directly
         // and nothing needs closing.
         Choose(56);
         act(main_window());
       },
       true},
      {"edtBody", message, false},
      {"edtText", watermarks, false},
      {"edtHTML", watermarks, false},
      {"edtValue",
       modal([&] { ui::ZoomEditor(desktop(), "text", {}, [](const QString&) {}).Exec(); }), false},
  };
  for (const auto& [name, open, offered] : cases) {
    // Written anew for each case, since the first one clears the log. It fills the output and also
    // shows whether Clear in another box touches the log.
    services().log.Warn("a line of the log");
    // Set at the end of the act. If the window never opens, or an ASSERT leaves the act early, the
    // check after the call fails instead of the case passing unseen.
    bool shown = false;
    // Named again, since not every compiler lets a lambda capture a structured binding.
    open([&, name = name, offered = offered](QWidget& window) {
      auto& box = test::Find<QPlainTextEdit>(window, name);
      // A read-only box has to bring its own text, as the output does with the line logged above.
      if (!box.isReadOnly()) box.setPlainText("some text");
      ASSERT_FALSE(box.toPlainText().isEmpty()) << name;
      EXPECT_EQ(ChooseClear(box), offered) << name;
      EXPECT_EQ(box.toPlainText().isEmpty(), offered) << name;
      shown = true;
    });
    EXPECT_TRUE(shown) << name;
    // The log itself must be emptied together with its box, and must keep its line in the other
    // cases.
    EXPECT_EQ(services().log.text().empty(), offered) << name;
  }
}

TEST(ShortVersion, EndsBeforeTheSecondPoint) {
  for (const auto& [version, short_version] : std::vector<std::pair<std::string, std::string>>{
           {"1.3.0", "1.3"}, {"10.20.30.4", "10.20"}, {"1.3", ""}, {"7", ""}, {"", ""}}) {
    EXPECT_EQ(dialogs::ShortVersion(version), short_version) << version;
  }
}

}  // namespace
}  // namespace zol
