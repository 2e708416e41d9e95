/*
 * Runs the built program as a child process and checks its exit code, its messages and the files
 * that it leaves; a few tests call the command line parser or the log reader directly. The fixture
 * takes the display variables out of the environment and puts a small log into the folder "Work".
 * Zol() starts the program there and sends its error stream to the file "errors" beside that
 * folder, where Read() and Times() look. Each start overwrites that file, so a test has to look at
 * the messages of one run before it starts the next.
 */
#include <unistd.h>

#include "app/command_line.h"
#include "import/read_log.h"
#include "platform/file.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "support/log_builder.h"

namespace zol::app {
namespace {

using test::Strings;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const Path kExample = ZOL_SOURCE_FOLDER "/examples/orders/coverage.log";

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro, while Clang is asked through __has_feature. That question has an #if of
// its own, because a preprocessor that lacks __has_feature could not parse the call.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class BatchTest : public test::WithServices {
 protected:
  BatchTest() {
    // The child processes inherit this environment, so the tests behave alike on a desktop and on
    // a machine without one. A test that wants a display has to name it itself.
    SetEnvironment("DISPLAY", std::nullopt);
    SetEnvironment("WAYLAND_DISPLAY", std::nullopt);
    Write("Work/Run.LOG", test::LogOf("a:1:1"));
  }

  /// Runs the real program in the folder "Work", through `runner` if given, and returns its exit
  /// code.
  int Zol(Strings arguments, const Strings& runner = {}) {
    // The command is put together from back to front: the program goes before its arguments, the
    // runner before the program, and the shell's part before them all.
    arguments.insert(arguments.begin(), ZOL_PROGRAM_FOLDER "/zol");
    arguments.insert(arguments.begin(), runner.begin(), runner.end());
    // The shell takes the folder as $0 and the rest as "$@", so names with spaces stay whole.
    // Through exec the program, or its runner, replaces the shell, and the exit code is not the
    // shell's own.
    arguments.insert(arguments.begin(), {"-c", R"(cd "$0" && exec "$@" 2>../errors)", In("Work")});
    return platform::RunProcess({"sh", arguments});
  }

  /// How often the errors hold that text.
  size_t Times(std::string_view text) {
    const std::string errors = Read("errors");
    size_t times = 0;
    // The search goes on one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" is found twice in "aaa".
    for (size_t at = errors.find(text); at != errors.npos; at = errors.find(text, at + 1)) ++times;
    return times;
  }
};

// "--createlog" is itself a switch. If it were tried first, the action would be the plain log and
// the output "EXOut.log". The lower case shows that the case of a switch does not matter.
TEST_F(BatchTest, ASwitchIsFoundBeforeAShorterOneThatItBeginsWith) {
  const char* arguments[] = {"a.log", "--createlogEXOut.log"};
  const CommandLine parsed = ParseCommandLine(arguments);
  EXPECT_EQ(parsed.action, Action::CreateLogEx);
  EXPECT_EQ(parsed.output, "Out.log");
}

// The empty second argument discards the file as well, although "a.log" was given before it.
TEST_F(BatchTest, AnEmptyActionOpensNothing) {
  const char* arguments[] = {"a.log", ""};
  const CommandLine parsed = ParseCommandLine(arguments);
  EXPECT_EQ(parsed.action, std::nullopt);
  EXPECT_TRUE(parsed.file.empty());
}

TEST_F(BatchTest, TheToolkitsOwnArgumentsAreLeftToIt) {
  // A session manager restarts the program with `-session ID`: that is a plain start.
  struct Case {
    std::vector<const char*> arguments;
    Path file;
    std::optional<Action> action;
    // True only where a display or platform comes with its value: "-display :3" names one, a lone
    // "-display" at the end does not.
    bool names_display = false;
  };
  const Case cases[] = {
      {{"-session", "10d4c2e1f7a000176905300000000001"}, "", std::nullopt},
      {{"--session", "ID", "-style", "fusion", "a.log"}, "a.log", std::nullopt},
      {{"-reverse", "a.log", "-stylesheet=b.qss", "--SAVEb.zol"}, "a.log", Action::Save},
      {{"a.log", "--SAVEb.zol", "-session"}, "a.log", Action::Save},
      {{"-display", ":3", "a.log"}, "a.log", std::nullopt, true},
      {{"a.log", "--platform", "offscreen"}, "a.log", std::nullopt, true},
      {{"a.log", "--SAVEb.zol", "-platform", "offscreen"}, "a.log", Action::Save, true},
      {{"a.log", "-display"}, "a.log", std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.front());
    const CommandLine parsed = ParseCommandLine(test.arguments);
    EXPECT_EQ(parsed.file, test.file);
    EXPECT_EQ(parsed.action, test.action);
    EXPECT_EQ(parsed.names_display, test.names_display);
    // The toolkit's arguments and their values must not be counted as arguments too many.
    EXPECT_FALSE(parsed.has_surplus);
  }
  // A maintenance switch is still recognised after a toolkit argument and its value.
  const char* alone[] = {"-platform", "xcb", "--r"};
  EXPECT_EQ(ParseCommandLine(alone).maintenance, Maintenance::Repair);
}

// Without DISPLAY, the toolkit's own arguments still ask for windows, and an action for none.
TEST_F(BatchTest, ADisplayOrPlatformGivenToTheToolkitOpensTheWindow) {
  // The window is asked to end, as a session does, once it has had time to start. It opens no
  // document, which would ask to be saved.
  const Strings ended_later = {"timeout", "--preserve-status", "-k", "20", "3"};
  // After 3 seconds timeout sends SIGTERM, and 20 seconds later SIGKILL if the program still runs.
  // With --preserve-status the result is the program's own, not 124, so 0 means that it started
  // and then ended in good order.
  EXPECT_EQ(Zol({"-platform", "offscreen"}, ended_later), 0) << Read("errors");
  EXPECT_THAT(Read("errors"), Not(HasSubstr("There is no display")));
  // With an action the program ends by itself, so this run needs no time limit.
  EXPECT_EQ(Zol({"-platform", "offscreen", "Run.LOG", "--CREATELOGout.log"}), 0);
  EXPECT_THAT(Read("Work/out.log"), HasSubstr("1.000000,,a,1,"));
}

// A stale DISPLAY is common after a remote session; the toolkit would abort on it.
TEST_F(BatchTest, AWindowSystemThatCannotStartIsToldInTheUsersLanguage) {
  // Looks for a display number that has neither a socket nor a lock file, so that no X server
  // answers there. If 97 has either of them, 98 is tried next.
  int number = 97;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
         std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    ++number;
  }
  const std::string gone = ":" + std::to_string(number);
  struct Case {
    Strings arguments;
    Strings environment;
    const char* english;
    const char* czech;
  };
  const Case cases[] = {
      {{}, {"DISPLAY=" + gone}, "The display %s cannot be opened.", "Displej %s nelze otevřít."},
      {{"-display", gone}, {}, "The display %s cannot be opened.", "Displej %s nelze otevřít."},
      {{"-display", "nohost:0"},
       {},
       "The display nohost:0 cannot be opened.",
       "Displej nohost:0 nelze otevřít."},
      {{"-platform", "xcb"},
       {},
       "The window system xcb cannot be started.\nThere is no display to open a window on.",
       "Okenní systém xcb nelze spustit.\nNení k dispozici displej, na kterém by šlo otevřít "
       "okno."},
      {{"-platform", "nosuch"},
       {},
       "The window system nosuch cannot be started.",
       "Okenní systém nosuch nelze spustit."},
      {{},
       {"QT_QPA_PLATFORM=nosuch"},
       "The window system nosuch cannot be started.",
       "Okenní systém nosuch nelze spustit."},
  };
  // English comes first because the settings file written for Czech stays for the rest of the
  // test.
  for (const bool czech : {false, true}) {
    if (czech) {
      Write("XDG_CONFIG_HOME/zol/settings.ini",
            "[Software\\QB\\ZOL\\1.0\\Options]\nLanguage=\"CZECH\"\n");
    }
    for (const auto& [arguments, environment, english, in_czech] : cases) {
      // The number of the free display is known only at run time. Messages without "%s" pass
      // through unchanged.
      std::string told = platform::ReplaceAll(czech ? in_czech : english, "%s", gone);
      SCOPED_TRACE(told);
      // With no assignments after it, env just runs the program. Otherwise the variable is set for
      // this one start and does not reach the next case.
      Strings runner{"env"};
      runner.insert(runner.end(), environment.begin(), environment.end());
      EXPECT_EQ(Zol(arguments, runner), 1);
      EXPECT_THAT(Read("errors"),
                  HasSubstr(told + "\n" + (czech ? "Použití: zol soubor akce\n" : "Usage: zol")));
      // Qt's own complaint about its platform plugins must not reach the user.
      EXPECT_THAT(Read("errors"), Not(HasSubstr("plugin")));
    }
  }
}

TEST_F(BatchTest, NamesKeepTheirCaseAndStartAtTheCallersFolder) {
  EXPECT_EQ(Zol({"Run.LOG", "--createlogCopy Of.log"}), 0) << Read("errors");
  // A plain log starts with an empty line and has no line end after its last row.
  EXPECT_EQ(Read("Work/Copy Of.log"), "\r\n1.000000,,a,1,c:\\app\\main.prg,1,1");
  // A missing source file is reported, but it does not make the conversion fail.
  EXPECT_THAT(Read("errors"), HasSubstr("c:\\app\\main.prg was not found"));
  EXPECT_EQ(Zol({"Run.LOG", "--REPAIRCALLSTACK"}), 0);
  EXPECT_THAT(WorkingFiles(), IsEmpty());
}

TEST_F(BatchTest, EveryKindOfFileIsInputAndOutput) {
  ASSERT_EQ(Zol({kExample, "--CREATELOGwant.log"}), 0);
  // Each output is the input of the next round: the log becomes A.ZOL, that becomes b.zoi, and
  // that c.zolx. A loss in one format is therefore carried along and shows in the comparison with
  // the first log.
  Path input = kExample;
  for (const std::string output : {"A.ZOL", "b.zoi", "c.zolx"}) {
    ASSERT_EQ(Zol({input, "--save" + output}), 0) << Read("errors");
    EXPECT_EQ(Zol({output, "--REPAIRCALLSTACK"}), 0);
    EXPECT_EQ(Zol({output, "--CREATELOGout.log"}), 0);
    // Compared as a plain truth value, so that a mismatch does not print two whole logs.
    EXPECT_TRUE(Read("Work/out.log") == Read("Work/want.log")) << output;
    input = output;
  }
  EXPECT_THAT(WorkingFiles(), IsEmpty());
}

TEST_F(BatchTest, TheExtendedLogHasTheSourceAndTheCallStackFitsItsSchema) {
  Write("Work/app/main.prg", test::Crlf({"DO b", "PROCEDURE b", "x = 1"}));
  Write("Work/Run.LOG", test::LogOf("main:1:1 b:3:2"));
  ASSERT_EQ(Zol({"Run.LOG", "--CREATELOGEXout.log"}), 0) << Read("errors");
  EXPECT_EQ(Read("Work/out.log"),
            "1.000000,,main,1,c:\\app\\main.prg,1,1,DO b\r\n"
            "1.000000,,b,3,c:\\app\\main.prg,2,3,x = 1\r\n");

  // The export writes the schema calls.XSD beside the XML. The query then reads the name of the
  // element inside "main", which has to be the called method b.
  ASSERT_EQ(Zol({"Run.LOG", "--EXPORTCALLSTACKcalls.xml"}), 0) << Read("errors");
  EXPECT_EQ(OutputOf("xmllint", {"--schema", In("Work/calls.XSD"), "--xpath",
                                 "string(/*/*[@name='main']/*/@name)", In("Work/calls.xml")}),
            "b\n");
}

TEST_F(BatchTest, ACallChainMayBeAHundredThousandDeep) {
  std::string log;
  // Each row lies one level deeper than the row before it, so the calls form a single chain. Code
  // that recursed once per level could run out of stack here.
  for (int depth = 1; depth <= 100'000; ++depth) log += test::LogOf("a:1:" + std::to_string(depth));
  Write("Work/Run.LOG", log);
  ASSERT_EQ(Zol({"Run.LOG", "--SAVEdeep.zol"}), 0) << Read("errors");
  // Reading the saved profile back has to cope with the same depth as writing it.
  ASSERT_EQ(Zol({"deep.zol", "--CREATELOGout.log"}), 0) << Read("errors");
  EXPECT_THAT(Read("Work/out.log"), testing::EndsWith(",100000,100001"));
  // Readers refuse such nesting unless they are told that the file is huge.
  ASSERT_EQ(Zol({"deep.zol", "--EXPORTCALLSTACKcalls.xml"}), 0) << Read("errors");
  // Exactly one element may have the deepest level, so the chain is neither cut short nor branched
  // at its end.
  EXPECT_EQ(OutputOf("xmllint",
                     {"--huge", "--xpath", "count(//*[@level='100000'])", In("Work/calls.xml")}),
            "1\n");
}

TEST_F(BatchTest, EveryFailureExitsWithOneAndSaysWhy) {
  // Each case pairs the arguments with a part of the message. In the second one the space makes
  // "out.log" an argument of its own, so the switch is left without its file name.
  const std::pair<Strings, const char*> cases[] = {
      {{"Run.LOG", "--FLY"},
       "--SAVE, --CREATELOGEX, --CREATELOG, --EXPORTCALLSTACK, --REPAIRCALLSTACK"},
      {{"Run.LOG", "--CREATELOG", "out.log"}, "needs the name of the file"},
      {{"Run.LOG", "--SAVEout.txt"}, "cannot be saved as out.txt"},
      {{"Run.doc", "--REPAIRCALLSTACK"}, "Run.doc is neither a coverage log"},
      {{"none.log", "--REPAIRCALLSTACK"}, "none.log does not exist"},
      {{"none.zoi", "--SAVEout.zol"}, "none.zoi does not exist"},
      {{"Run.LOG", "--SAVEnone/out.zol"}, "could not be saved as none/out.zol"},
      {{"Run.LOG", "--CREATELOGnone/out.log"}, "none/out.log could not be written"},
      {{"dir.log", "--REPAIRCALLSTACK"}, "dir.log is not a file."},
      {{"dir.zol", "--REPAIRCALLSTACK"}, "dir.zol is not a file."},
  };
  // Folders with the endings of a log and of a profile: the names exist and look right, yet they
  // cannot be read as files.
  for (const char* folder : {"Work/dir.log", "Work/dir.zol"})
    std::filesystem::create_directory(In(folder));
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(Zol(arguments), 1) << message;
    EXPECT_THAT(Read("errors"), HasSubstr(message));
  }
  // Only the input and the two folders are left, so no failed run leaves a partial output behind.
  EXPECT_THAT(List("Work"), ElementsAre("Run.LOG", "dir.log", "dir.zol"));
  EXPECT_THAT(WorkingFiles(), IsEmpty());
}

TEST_F(BatchTest, AFileInAFolderThatCannotBeReadIsRefusedForThat) {
  Write("Work/closed/Run.LOG", test::LogOf("a:1:1"));
  // The profile is saved while the folder is still open, so that there is a log and a profile to
  // be refused.
  ASSERT_EQ(Zol({"closed/Run.LOG", "--SAVEclosed/p.zol"}), 0) << Read("errors");
  std::filesystem::permissions(In("Work/closed"), std::filesystem::perms::none);
  for (const std::string file : {"closed/Run.LOG", "closed/p.zol"}) {
    // File permissions do not hold root back, so the program is started through a runner here.
    EXPECT_EQ(Zol({file, "--CREATELOGout.log"}, test::WithoutOverrides::Command()), 1);
    EXPECT_THAT(Read("errors"), HasSubstr(file + " cannot be opened. Access is denied.\n"));
  }
  // Without its rights back, the folder could not be listed or emptied by its owner.
  std::filesystem::permissions(In("Work/closed"), std::filesystem::perms::owner_all);
}

TEST_F(BatchTest, AFailureIsWrittenOnce) {
  ASSERT_EQ(Zol({kExample, "--SAVEp.zoi"}), 0) << Read("errors");
  // The lock belongs to this process and the program runs in another, so the two conflict. The
  // file object has to live until the program has ended, because closing it would give up the
  // lock.
  platform::File held(In("Work/p_XXT200.dbf"), platform::File::Mode::Read);
  ASSERT_TRUE(held.TryLock(platform::Lock::Exclusive));
  EXPECT_EQ(Zol({"p.zoi", "--CREATELOGout.log"}), 1);
  // Counted instead of merely searched for, since a second copy of the message would be a failure
  // too.
  EXPECT_EQ(Times("The table \"Source files\" could not be opened."), 1) << Read("errors");
  EXPECT_EQ(Times("p_XXT200.dbf is in use."), 1);
}

TEST_F(BatchTest, AnExportWithATableOfAnotherIsRefused) {
  ASSERT_EQ(Zol({kExample, "--SAVEp.zoi"}), 0) << Read("errors");
  ASSERT_EQ(Zol({"Run.LOG", "--SAVEq.zoi"}), 0) << Read("errors");
  // The table is sound in itself and has the expected name; only its origin is wrong. The program
  // has to notice that it does not belong to the other tables.
  Write("Work/p_XXT100.dbf", Read("Work/q_XXT100.dbf"));
  EXPECT_EQ(Zol({"p.zoi", "--CREATELOGout.log"}), 1);
  EXPECT_EQ(Times("p.zoi cannot be opened: its file p_XXT100.dbf comes from another export"), 1)
      << Read("errors");
  EXPECT_FALSE(platform::FileExists(In("Work/out.log")));
}

TEST_F(BatchTest, AnOutputThatCannotBeMadeIsToldOnceWithoutAnErrorEntry) {
  std::filesystem::create_directory(In("Work/closed"));
  std::filesystem::permissions(Write("Work/kept.zol", "kept"), std::filesystem::perms::owner_read);
  // Written whole, a file whose name the disk refuses fails as it takes the target's place.
  const std::string too_long = std::string(300, 'x') + ".zol";
  // The long name has 304 bytes, while Linux file systems usually allow 255. The read-only target
  // lies in a writable folder, so a plain rename could replace it; the refusal has to come from
  // the program.
  const std::pair<Strings, std::string> cases[] = {
      {{"Run.LOG", "--SAVEnone/out.zolx"}, "none/out.zolx cannot be created. There is no such"},
      {{"Run.LOG", "--EXPORTCALLSTACKclosed/out.xml"}, "closed/out.xml cannot be created. Access"},
      {{"Run.LOG", "--SAVEkept.zol"}, "kept.zol cannot be replaced. Access is denied."},
      {{"Run.LOG", "--SAVE" + too_long}, too_long + " cannot be created. The name is too long."},
  };
  std::filesystem::permissions(In("Work/closed"), std::filesystem::perms::none);
  for (const auto& [arguments, reason] : cases) {
    EXPECT_EQ(Zol(arguments, test::WithoutOverrides::Command()), 1) << reason;
    EXPECT_EQ(Times(reason), 1) << Read("errors");
    // These are reasons to tell the user, not errors of the program, so no entry marked "E: " may
    // appear.
    EXPECT_EQ(Times("E: "), 0);
  }
  std::filesystem::permissions(In("Work/closed"), std::filesystem::perms::owner_all);
  // The refused save must leave the old content as it was.
  EXPECT_EQ(Read("Work/kept.zol"), "kept");
}

// Eight workers with stacks as large as the main thread's would not fit in 64 MiB, and a limit
// of three processes leaves a user at most two threads beside the first.
TEST_F(BatchTest, WithFewThreadsAConversionCarriesOnAndWritesTheSame) {
  // Made without a limit, this log is what the results of the limited runs are compared with.
  ASSERT_EQ(Zol({kExample, "--CREATELOGwant.log"}), 0) << Read("errors");
  // The limit does not bind root, so another user runs it, in folders open to it.
  Strings another_user;
  if (geteuid() == 0) {
    // The user changes before the limit is set, and "--" ends the options, so that what follows is
    // taken as the command.
    another_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    for (const char* folder : {"Work", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
      std::filesystem::permissions(In(folder), std::filesystem::perms::all);
    }
  }
  const struct {
    const char* limit;
    Strings before;
  } cases[] = {
      {"--data=67108864", {}},
      {"--nproc=3", another_user},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.limit);
    // AddressSanitizer reserves far more memory than this limit allows, so a sanitized program
    // could not even start.
    if (kSanitized && std::string_view(test.limit).starts_with("--data")) continue;
    Strings runner = test.before;
    runner.insert(runner.end(), {"prlimit", test.limit, "--"});
    // Each case writes files of its own: one user may not replace those of another.
    const std::string name = test.limit + 2;
    // The name is the limit without its two dashes: "--nproc=3" gives "nproc=3" and the file
    // "nproc=3.log".
    EXPECT_EQ(Zol({kExample, "--CREATELOG" + name + ".log"}, runner), 0) << Read("errors");
    EXPECT_TRUE(Read("Work/" + name + ".log") == Read("Work/want.log"));
    EXPECT_EQ(Zol({kExample, "--SAVE" + name + ".zolx"}, runner), 0) << Read("errors");
    // Getting fewer threads than wanted is no failure, so the user must not hear of it.
    EXPECT_THAT(Read("errors"), Not(HasSubstr("thread")));
    // Read back without the limit: what counts is whether the file written under it is complete.
    ASSERT_EQ(Zol({name + ".zolx", "--CREATELOG" + name + "-out.log"}), 0) << Read("errors");
    EXPECT_TRUE(Read("Work/" + name + "-out.log") == Read("Work/want.log"));
  }
}

TEST_F(BatchTest, TheReasonIsInTheChosenLanguage) {
  Write("XDG_CONFIG_HOME/zol/settings.ini",
        "[Software\\QB\\ZOL\\1.0\\Options]\nLanguage=\"CZECH\"\n");
  EXPECT_EQ(Zol({"Run.LOG", "--CREATELOGnone/out.log"}), 1);
  EXPECT_THAT(Read("errors"), HasSubstr("Soubor logu none/out.log se nepodařilo zapsat.\n"
                                        "Soubor none/out.log nelze vytvořit. Takový soubor ani "
                                        "složka neexistuje.\n"));
  // The system's English wording for the error must not slip in beside the translated reason.
  EXPECT_THAT(Read("errors"), Not(HasSubstr("No such file")));
}

TEST_F(BatchTest, TheStartReadsTheSettingsAndCleansUpAfterADeadRun) {
  const Path left = Write(services.working_files.folder() / "dead/XXT100.DBF", "").parent_path();
  // The list names a folder that still holds a table, as if a run had ended without clearing up.
  // The next start has to find the folder through this list.
  Write(services.working_files.folder() / "ZOL.LST", left.native());
  Write("XDG_CONFIG_HOME/zol/settings.ini",
        "[Software\\QB\\ZOL\\1.0\\Options]\nLanguage=\"CZECH\"\nLogDebug=1\n");
  EXPECT_EQ(Zol({"Run.LOG", "--REPAIRCALLSTACK"}), 0);
  // This one message shows that two settings were read: it is a debugging entry, and it is in
  // Czech.
  EXPECT_THAT(Read("errors"), HasSubstr("Počítá se XX316, XX320 u metod"));
  EXPECT_THAT(WorkingFiles(), IsEmpty());

  // The language now points to a library that does not exist. The start has to fail and name that
  // path.
  Write("XDG_CONFIG_HOME/zol/ZOL0130.INI", "[CZECH]\nLibrary=/gone/cs.app\n");
  EXPECT_EQ(Zol({"Run.LOG", "--REPAIRCALLSTACK"}), 1);
  EXPECT_THAT(Read("errors"), HasSubstr("/gone/cs.app"));
}

TEST_F(BatchTest, TheExampleMatchesItsSources) {
  const auto profile = import::ReadLog(kExample, services);
  ASSERT_NE(profile, nullptr);
  EXPECT_THAT(services.log.text(), IsEmpty());

  std::int64_t hits = 0;
  for (const profile::SourceLine& line : profile->source_lines) hits += line.hits;
  // Each row of the log counts as one hit on one source line, so the sum of the hits has to equal
  // the number of rows.
  EXPECT_EQ(hits, profile->log_rows.size());
  for (const profile::Run& run : profile->call_tree) {
    // A run without a calling row was not called from the log, so there is nothing to compare it
    // with.
    if (run.calling_row <= 0) continue;
    // The time of a calling row includes the run that it started: a run of 0.5 seconds needs a row
    // of at least 0.5.
    ASSERT_GE(profile->log_rows[run.calling_row].seconds, run.seconds) << "run " << run.id;
  }
}

}  // namespace
}  // namespace zol::app
