/*
 * Exercises the services behind long work: operations that show progress and may be stopped,
 * RunOperation, which turns an exception into a message and a log entry, the output log grouped by
 * document, and the clean-up of working files. The fixture's user stands in for the person at the
 * screen; it counts questions, collects messages and keeps the last status. Operations and
 * document scopes nest, so the order in which blocks open and close is part of what is tested.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/process.h"
#include "support/sandbox.h"

namespace zol::core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using OperationsTest = test::WithServices;

TEST_F(OperationsTest, EscAsksOnceAndOnlyYesStops) {
  LongOperation operation(services, "Working", {.total = 10, .cancellable = true});
  {
    LongOperation inner(services, "Not cancellable", {});
    // The request meets the innermost operation, which cannot be cancelled, and is lost there. The
    // outer one neither asks nor stops at its next step.
    services.operations.RequestCancel();
    EXPECT_TRUE(inner.Step());
  }
  EXPECT_TRUE(operation.Step());
  EXPECT_EQ(user.questions, 0);

  services.operations.RequestCancel();
  EXPECT_TRUE(operation.Step());
  // The first answer used up the request, so this step asks nothing.
  EXPECT_TRUE(operation.Step());
  EXPECT_EQ(user.questions, 1);
  // Three steps of ten make 30 percent: the step that asked the question counts too.
  EXPECT_EQ(user.status, (Status{"Working", 30, Indicator::Working}));

  user.answer = true;
  services.operations.RequestCancel();
  EXPECT_FALSE(operation.Step());
  // A yes lasts: further steps refuse without a third question.
  EXPECT_FALSE(operation.Step());
  EXPECT_EQ(user.questions, 2);
}

TEST_F(OperationsTest, ProgressPastTheTotalStartsTheBarAgain) {
  LongOperation operation(services, "Reading", {.total = 4});
  std::vector<int> shown;
  for (int step = 0; step < 9; ++step) {
    operation.Step();
    shown.push_back(user.status.percent.value_or(-1));
  }
  // The fifth step of four shows 25 and not 125; the ninth begins the third round.
  EXPECT_THAT(shown, ElementsAre(25, 50, 75, 100, 25, 50, 75, 100, 25));

  LongOperation without_total(services, "Counting", {});
  without_total.Step(5);
  EXPECT_EQ(user.status.percent, std::nullopt);
}

TEST_F(OperationsTest, AnErrorEndsTheOperationIsReportedOnceAndLeavesNothingSwitchedOn) {
  const int priority = platform::GetThreadPriority();
  const bool succeeded = RunOperation(services, "/logs/a.log", "It failed.", [&] {
    // The last argument names the place that the log gives for the operation, here "Save" and
    // "Pack". Left out, it is the function that holds the call.
    LongOperation outer(services, "Outer", {.cancellable = true}, {"Save"});
    LongOperation inner(services, "Inner", {.indicator = Indicator::Packing}, {"Pack"});
    throw Error("a.dbf", Reason::CannotWrite, ENOSPC, {"WriteAt", 12});
  });
  const std::string reason = "a.dbf cannot be written. There is no space left on the disk.";
  EXPECT_FALSE(succeeded);
  EXPECT_THAT(user.messages, ElementsAre("It failed.\r\n" + reason));
  // ENOSPC is 28 on Linux. The entry has the place of the error first, then the running operations
  // from the outermost to the innermost.
  EXPECT_EQ(services.log.text(), "\r\n/logs/a.log\r\n\t\tE: 28 M: WriteAt L: 12\r\n\t" + reason +
                                     "\r\n\t\r\n\tSave\r\n\tPack\r\n\t\r\n\r\n");
  // The exception left both operations by their destructors, which must take back the status and
  // the thread priority.
  EXPECT_EQ(user.status, Status{});
  EXPECT_FALSE(services.operations.running());
  EXPECT_EQ(platform::GetThreadPriority(), priority);
}

// The reason says all there is to say, so it is told once and the output log keeps no entry.
TEST_F(OperationsTest, AFileThatCannotBeMadeOrALackOfThreadsIsToldAsARefusalIs) {
  const struct {
    std::function<void()> work;
    std::string reason;
  } cases[] = {
      {[&] { platform::AtomicFile file(In("none/out.xml")); },
       In("none/out.xml").native() + " cannot be created. There is no such file or folder."},
      {[] {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       },
       "There is not enough memory for another thread, or the system allows no more threads."},
  };
  for (const auto& test : cases) {
    user.messages.clear();
    const bool succeeded = RunOperation(services, "/logs/a.log", "It failed.", [&] {
      const LongOperation operation(services, "Export", {});
      test.work();
    });
    EXPECT_FALSE(succeeded);
    EXPECT_THAT(user.messages, ElementsAre("It failed.\r\n" + test.reason));
    EXPECT_EQ(services.log.text(), "");
  }
}

TEST_F(OperationsTest, WhatALambdaStartsOrThrowsGoesByTheFunctionThatHoldsIt) {
  RunOperation(services, "/logs/a.log", "It failed.", [&] {
    const LongOperation outer(services, "Outer", {});
    [&] {
      const LongOperation inner(services, "Inner", {});
      throw Error("a.dbf", Reason::CannotWrite, ENOSPC);
    }();
  });
  // A lambda's own function is called operator(), which would tell a reader of the log nothing.
  // TestBody is the function in which googletest puts the body of a test. The line number is left
  // open, so that the test may move.
  EXPECT_THAT(services.log.text(), HasSubstr("\tE: 28 M: TestBody L: "));
  EXPECT_THAT(services.log.text(), HasSubstr("\r\n\t\r\n\tTestBody\r\n\tTestBody\r\n\t\r\n"));
}

TEST_F(OperationsTest, TheOutputLogGroupsByProfileAndDropsOrdinaryLines) {
  OutputLog& log = services.log;
  {
    const DocumentScope a(log, "a.zol");
    log.Note("dropped");
    log.Warn("one");
    services.options.log_debug = true;
    log.Note("two");
    {
      const DocumentScope b(log, "b.zol");
      // An empty name opens no group of its own, so the note below still falls under b.zol.
      const DocumentScope none(log, {});
      log.Note("of b");
    }
    log.Note("three");
  }
  // Outside the scopes a line gets no heading and follows the last one directly. The next line of
  // a.zol therefore needs its heading again.
  log.Warn("program");
  const DocumentScope a(log, "a.zol");
  log.Warn("four");
  EXPECT_EQ(log.text(),
            "\r\na.zol\r\n\tone\r\n\ttwo\r\n\r\nb.zol\r\n\tof b\r\n\r\na.zol\r\n\tthree\r\n"
            "\tprogram\r\n\r\na.zol\r\n\tfour\r\n");
}

TEST_F(OperationsTest, WorkingFilesOutliveAStartButNotTheirOwner) {
  const pid_t owner = fork();
  if (owner == 0) {
    const WorkingFolder folder(services.working_files);
    Write(folder.path() / "XXT100.DBF", "rows");
    // Stops the child while its folder is still in use, before a destructor can delete it.
    raise(SIGSTOP);
    _exit(1);
  }
  // WUNTRACED makes the wait return when the child stops, and by then its file is written.
  ASSERT_EQ(waitpid(owner, nullptr, WUNTRACED), owner);
  EXPECT_TRUE(services.working_files.DeleteFiles());
  const test::Strings held = WorkingFiles();
  // SIGKILL also ends a stopped process and runs no destructor, so the folder stays behind for the
  // next clean-up. The second wait makes sure that the owner is gone by then.
  kill(owner, SIGKILL);
  waitpid(owner, nullptr, 0);
  ASSERT_EQ(held.size(), 1);
  EXPECT_EQ(Read(services.working_files.folder() / held[0] / "XXT100.DBF"), "rows");

  EXPECT_TRUE(services.working_files.DeleteFiles());
  EXPECT_THAT(WorkingFiles(), IsEmpty());
  EXPECT_EQ(Read(services.working_files.folder() / "ZOL.LST"), "");
}

TEST_F(OperationsTest, TheCleanUpDeletesNothingOutsideThePrivateFolder) {
  const Path folder = services.working_files.folder();
  const Path precious = Write("TMPDIR/mine/precious", "");
  std::filesystem::create_directory_symlink(precious.parent_path(), folder / "link");
  std::string list;
  // The entries lead outside by a full path, by "..", and through a link; others name the private
  // folder itself or a file that is not there.
  for (const Path& entry : {precious, folder / "../mine/precious", folder / "link/precious",
                            folder / "..", folder / "", folder, folder / "link", folder / "gone"}) {
    list += entry.native() + "\r\n";
  }
  Write(folder / "ZOL.LST", list);
  EXPECT_TRUE(services.working_files.DeleteFiles());
  EXPECT_TRUE(platform::FileExists(precious));
  // The link lies in the folder and goes, but the file behind it stays.
  EXPECT_THAT(WorkingFiles(), IsEmpty());
  EXPECT_EQ(Read(folder / "ZOL.LST"), "");
}

}  // namespace
}  // namespace zol::core
