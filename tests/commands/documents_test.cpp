/*
 * Drives the main window as a user does, by keys, menus, dropped files and commands, then compares
 * the titles of the open windows and the files on disk. Dialogs are answered in advance:
 * AnswerNextFileDialog and AnswerNextMessage must come before the action that opens the dialog, in
 * the order in which the dialogs appear. Titles lets pending events run before it reads the window
 * list, so openings that were put off are counted. A saved profile has its full path as title, an
 * unsaved one a numbered name.
 */
#include <QDragEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>

#include "support/with_windows.h"

namespace zol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::Command;

class Documents : public test::WithWindows {
 protected:
  test::Strings Titles() {
    Settle();
    test::Strings titles;
    for (const ui::Window* window : workspace().documents.windows())
      titles.push_back(window->windowTitle().toStdString());
    return titles;
  }
  // Both events are sent straight to the main window, so no real drag is needed. sendEvent returns
  // only after the event is handled, which lets the mime data live on the stack.
  void Drop(std::initializer_list<Path> files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const Path& file : files) urls << QUrl::fromLocalFile(ui::PathToQt(file));
    data.setUrls(urls);
    QDragEnterEvent enter({9, 9}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop({9, 9}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&main_window(), &enter);
    QApplication::sendEvent(&main_window(), &drop);
  }
  // Returns the full path, which is also the title the window has once it is saved.
  std::string Saved(const Path& name) {
    AnswerNextFileDialog(name);
    EXPECT_EQ(Run(Command::SaveAs), ui::ActionResult::Ok);
    return In(name);
  }
};

TEST_F(Documents, ALogIsSavedClosedAndOpenedAgain) {
  AnswerNextFileDialog(WriteDemo());
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_THAT(Titles(), ElementsAre("Profile1"));

  // The ending .run is not taken for that of a profile, so .zol is added behind it: app/my.run
  // becomes app/my.run.zol.
  AnswerNextFileDialog("app/my.run");
  Press(Qt::Key_S, Qt::ControlModifier);
  const std::string file = In("app/my.run.zol");
  EXPECT_THAT(Titles(), ElementsAre(file));
  EXPECT_FALSE(IsOffered(Command::Save));

  Run(Command::Close);
  EXPECT_THAT(Titles(), IsEmpty());
  EXPECT_FALSE(IsOffered(Command::Close));
  EXPECT_THAT(workspace().recent_files, ElementsAre(file));

  Restart();
  services().options.recent_file = true;
  // The handler has to be set before the click on the menu bar that brings up the popup. ASSERT_NE
  // leaves only this lambda, so an entry that is not found also shows up as a timeout of the wait
  // below.
  OnNextDialog([&](QWidget& popup) {
    auto& menu = dynamic_cast<QMenu&>(popup);
    const auto entries = menu.actions();
    const auto recent = std::ranges::find_if(
        entries, [&](const QAction* bar) { return bar->statusTip().contains(file.c_str()); });
    ASSERT_NE(recent, entries.end());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(*recent).center());
  });
  QMenuBar& bar = *main_window().menuBar();
  QAction* file_pad = test::Find<QMenu>(main_window(), "pad1").menuAction();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(file_pad).center());
  // The menu is served from the event loop, which a loaded machine may reach late.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !workspace().documents.windows().empty(); }));
  ASSERT_THAT(Titles(), ElementsAre(file));
  const auto& reopened = dynamic_cast<windows::ProfileWindow&>(*workspace().documents.windows()[0]);
  EXPECT_EQ(reopened.profile().log_rows.size(), 10);
}

TEST_F(Documents, AnUnsavedProfileIsOnlyDroppedOnNo) {
  windows::ProfileWindow& window = OpenDemo();
  AnswerNextMessage("Profile1", QMessageBox::Cancel);
  Run(Command::Close);

  AnswerNextMessage("Profile1", QMessageBox::Yes);
  // An empty path leaves the file dialog without a choice. Yes followed by that must keep the
  // profile open, both for the command and for closing the main window.
  AnswerNextFileDialog({});
  Run(Command::Close);
  AnswerNextMessage("Profile1", QMessageBox::Yes);
  AnswerNextFileDialog({});
  EXPECT_FALSE(main_window().close());

  {
    // The limit holds for this block only and makes the write fail after a name was chosen. Three
    // dialogs follow: the question, the file dialog and the error that names full.zol.
    const test::FileSizeLimit full_disk(100);
    AnswerNextMessage("Profile1", QMessageBox::Yes);
    AnswerNextFileDialog("app/full.zol");
    AnswerNextMessage("full.zol", QMessageBox::Ok);
    Run(Command::Close);
  }
  // This has to be an assertion, because the reference window may not be used below once that
  // window has closed.
  ASSERT_THAT(Titles(), ElementsAre("Profile1"));
  EXPECT_EQ(window.profile().file, "");
  EXPECT_TRUE(window.profile().new_file);

  AnswerNextMessage("Profile1", QMessageBox::No);
  Run(Command::Close);
  EXPECT_THAT(Titles(), IsEmpty());
}

TEST_F(Documents, ExportsAskBeforeTheyOverwrite) {
  OpenDemo();
  const std::string log = Read("app/demo.log");
  // The name gets .log and so meets the existing demo log. No to the overwrite question brings the
  // file dialog back, which the empty answer then dismisses.
  AnswerNextFileDialog("app/demo");
  AnswerNextMessage("demo.log", QMessageBox::No);
  AnswerNextFileDialog({});
  Run(Command::CreateLog);
  EXPECT_EQ(Read("app/demo.log"), log);

  const std::tuple<Command, const char*, const char*> exports[] = {
      {Command::CreateLog, "plain.log", "calc"},
      {Command::CreateLogEx, "long.log", "y=2"},
      {Command::ExportCallStack, "calls.xml", "<?xml"},
      {Command::ExportIndex, "index.zoi", "1.10"}};
  for (const auto& [command, name, content] : exports) {
    // Only the stem is entered, so plain has to become plain.log: each command adds its own
    // ending.
    AnswerNextFileDialog(Path(name).stem());
    Run(command);
    EXPECT_THAT(Read(name), testing::HasSubstr(content));
  }
}

TEST_F(Documents, SaveAllAsksOnlyForThoseWithoutAFile) {
  OpenDemo();
  EXPECT_FALSE(IsOffered(Command::SaveAll));
  const std::string first = Saved("first.zolx");
  OpenDemo();
  OpenDemo();
  // The answers are for Profile2 and then for the third window. Leaving the dialog for Profile2
  // skips that profile and does not end the run.
  AnswerNextFileDialog({});
  AnswerNextFileDialog("third.zol");
  Run(Command::SaveAll);
  EXPECT_THAT(Titles(), ElementsAre(first, "Profile2", In("third.zol")));
}

TEST_F(Documents, DroppedFilesAreOpenedInTurn) {
  OpenDemo();
  const std::string archive = Saved("a.zolx");
  Run(Command::Close);
  // Folders are passed over without a word, whatever their names, as is what is not a profile.
  for (const char* folder : {"logs", "x.log", "x.zolx"})
    std::filesystem::create_directory(In(folder));
  // C.LOG shows that the case of the ending does not matter. It becomes Profile3 as the third
  // profile opened here, after the demo and the reopened archive.
  Drop({In("logs"), archive, In("x.log"), Write("b.doc", ""), In("x.zolx"),
        Write("app/C.LOG", Read("app/demo.log"))});
  EXPECT_THAT(Titles(), ElementsAre(archive, "Profile3"));
}

TEST_F(Documents, AProfileThatCannotBeOpenedIsExplainedInTheChosenLanguage) {
  services().options.language = "CZECH";
  Restart();
  OpenDemo();
  AnswerNextFileDialog("a");
  Run(Command::ExportIndex);
  AnswerNextMessage("Profil1", QMessageBox::No);
  Run(Command::Close);
  Write("a_XXT200.dbf", "damaged");
  const std::string reason = In("a_XXT200.dbf").native() + " není tabulka Visual FoxPro.";
  // The message names the table first and the reason after it; the log checked below has them the
  // other way round.
  AnswerNextMessage("Tabulku „Zdrojové soubory“ se nepodařilo otevřít.\n" + reason,
                    QMessageBox::Ok);
  Drop({In("a.zoi")});
  Settle();
  EXPECT_THAT(Titles(), IsEmpty());
  // The output window keeps what the message said.
  EXPECT_THAT(services().log.text(),
              testing::HasSubstr(reason + "\r\nTabulku „Zdrojové soubory“ se nepodařilo otevřít."));
}

TEST_F(Documents, WhatIsNoProfileIsRefusedWithItsReason) {
  // Named on the command line.
  for (const char* folder : {"logs", "x.log", "x.zol"}) {
    std::filesystem::create_directories(In(folder));
    AnswerNextMessage(In(folder).native() + " is not a file.", QMessageBox::Ok);
    // OpenLater puts the opening off until the event loop runs, so Settle is what brings the
    // message up.
    main_window().OpenLater({In(folder)});
    Settle();
  }
  const std::string log = In("app/demo.log");
  AnswerNextFileDialog(WriteDemo());
  AnswerNextMessage("The profile " + log + " could not be opened.\n" + log +
                        " is not a profile (.zol, .zolx, .zoi); New makes one from a coverage log.",
                    QMessageBox::Ok);
  Press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_THAT(Titles(), IsEmpty());
}

TEST_F(Documents, AFileInAFolderThatCannotBeReadIsRefusedForThat) {
  OpenDemo();
  const Path profile = Saved("app/demo.zolx");
  Run(Command::Close);
  std::filesystem::permissions(In("app"), std::filesystem::perms::none);
  {
    // A privileged user passes over file permissions, so the refusals can be relied on only while
    // this object lives.
    const test::WithoutOverrides as_any_user;
    const std::pair<Command, Path> routes[] = {{Command::New, In("app/demo.log")},
                                               {Command::Open, profile}};
    for (const auto& [command, file] : routes) {
      const std::string refusal = file.native() + " cannot be opened. Access is denied.";
      AnswerNextMessage(refusal, QMessageBox::Ok);
      Drop({file});
      Settle();
      // The file dialog says the same, and stays for another choice.
      AnswerNextFileDialog(file);
      AnswerNextMessage(refusal, QMessageBox::Ok);
      AnswerNextFileDialog({});
      EXPECT_EQ(Run(command), ui::ActionResult::Failed);
    }
  }
  std::filesystem::permissions(In("app"), std::filesystem::perms::owner_all);
  EXPECT_THAT(Titles(), IsEmpty());
}

TEST_F(Documents, AFileDroppedDuringARunWaitsForItsEnd) {
  OpenDemo();
  const std::string archive = Saved("a.zolx");
  Run(Command::Close);
  {
    // The operation counts as running until the block ends. Five waits of 60 ms turn the event
    // loop for about 300 ms, which gives a drop that did not wait the time to open its file and
    // fail the test.
    core::LongOperation operation(services(), "Counting", {});
    Drop({archive});
    for (int step = 0; step < 5; ++step) {
      QTest::qWait(60);
      operation.Step();
    }
    EXPECT_THAT(Titles(), IsEmpty());
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return Titles() == test::Strings{archive}; }));
}

}  // namespace
}  // namespace zol
