/*
 * Runs the built program as a child process with its repair and delete switches, then checks the
 * user's settings, menu entry and file associations that each run leaves behind. The test and the
 * child share state only through files below the sandbox's folders, which the fixture lists and
 * reads back. The cases seed those files first, run the program, and print its captured messages
 * where an exit code is not the expected one. The last case installs the program, moves it and
 * takes its write permission away before running it.
 */
#include "app/application.h"
#include "platform/process.h"
#include "support/sandbox.h"

namespace zol::app {
namespace {

using testing::HasSubstr;

class InstallationTest : public test::Sandbox {
 protected:
  // With no display to reach, a start that would only open windows ends with an error instead of
  // showing up on the desktop of whoever runs the tests.
  InstallationTest() {
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP"}) {
      SetEnvironment(name, std::nullopt);
    }
  }

  /// The exit code. The messages go to the file "errors".
  int Zol(const std::string& argument) {
    // The shell gets the program as $0, the argument as $1 and the message file as $2. The quotes
    // keep an argument such as " --r" in one piece with its blank. The redirection empties the
    // file first, so it holds the messages of the last run only.
    return platform::RunProcess(
        {"sh", {"-c", R"("$0" "$1" 2>"$2")", ZOL_PROGRAM_FOLDER "/zol", argument, In("errors")}});
  }

  std::string OpenerOfZolx() {
    return OutputOf("xdg-mime", {"query", "default", "application/x-quorvel-zolx"});
  }

  /// What lies in the folders of settings and data, below that of the test.
  test::Strings FilesInUsersFolders() const {
    test::Strings files;
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(In(folder))) {
        // Folders are left out, so an empty one that remains after a deletion does not count as a
        // leftover.
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(In("")));
      }
    }
    return files;
  }

  platform::SettingsStore settings{Application::SettingsFile()};
};

TEST_F(InstallationTest, RepairAssociatesAndResetsAndDeleteLeavesNothing) {
  const std::string lost_files = core::kSettingsKey + "\\LostFiles";
  // Three kinds of settings go in, as repair treats them differently: the lost files stay, the
  // recent files go, and the option changed to 2 returns to its default of 5.
  settings.Write(lost_files, {{"a.prg", "/a.prg"}});
  settings.Write(core::kSettingsKey + "\\RecentFiles", {{"File1", "/a.zol"}});
  core::SaveOptions(settings, {.max_file_count = 2});
  Write("XDG_DATA_HOME/applications/quorvel.desktop", "edited");

  // The blank in front and the lower case are deliberate: the switch must work in this form as
  // well as in the plain "--R" used below.
  ASSERT_EQ(Zol(" --r"), 0) << Read("errors");
  EXPECT_THAT(Read("errors"), HasSubstr("repaired"));
  EXPECT_EQ(OpenerOfZolx(), "quorvel.desktop\n");
  EXPECT_THAT(Read("XDG_DATA_HOME/applications/quorvel.desktop"), HasSubstr("Exec="));
  EXPECT_EQ(core::RestoreOptions(settings, {}).max_file_count, 5);
  EXPECT_TRUE(settings.Read(core::kSettingsKey + "\\RecentFiles").values.empty());
  EXPECT_EQ(settings.Read(lost_files).values.size(), 1);

  ASSERT_EQ(Zol("--D"), 0) << Read("errors");
  EXPECT_THAT(FilesInUsersFolders(), testing::IsEmpty());
  EXPECT_EQ(OpenerOfZolx(), "");

  // What the user added stays, and so does all that holds it.
  const std::string others_key = "Software\\Other";
  ASSERT_EQ(Zol("--R"), 0) << Read("errors");
  settings.Write(others_key, {{"Kept", 1}});
  const Path user_ini = In("XDG_CONFIG_HOME/zol/ZOL0130.INI");
  const std::string edited = Read(user_ini) + "[SYSTEM]\nZOLLogPrint=print.log\n";
  Write(user_ini, edited);
  ASSERT_EQ(Zol("--D"), 0) << Read("errors");
  // Each file survives because it still holds something of the user's: settings.ini the foreign
  // key, the other one the added section. The order in which a folder is walked is unspecified,
  // hence the unordered match.
  EXPECT_THAT(FilesInUsersFolders(),
              testing::UnorderedElementsAre("XDG_CONFIG_HOME/zol/settings.ini",
                                            "XDG_CONFIG_HOME/zol/ZOL0130.INI"));
  EXPECT_TRUE(settings.Subkeys(core::kSettingsKey).empty());
  EXPECT_EQ(settings.Read(others_key).Get<std::int32_t>("Kept"), 1);
  EXPECT_EQ(Read(user_ini), edited);
}

TEST_F(InstallationTest, DeleteLeavesTheAssociationsAsRepairFoundThem) {
  SetEnvironment("XDG_DATA_DIRS", In("system"));
  SetEnvironment("XDG_CONFIG_DIRS", In("system"));
  Write("system/applications/defaults.list", "[Default Applications]\ntext/plain=vim.desktop\n");
  constexpr char kList[] = "XDG_CONFIG_HOME/mimeapps.list";
  // Two starting points: a list with a foreign association, and no list at all, for which the
  // empty string stands.
  for (const std::string before : {"[Default Applications]\nimage/png=viewer.desktop\n", ""}) {
    Write(kList, before);
    if (before.empty()) std::filesystem::remove(In(kList));
    ASSERT_EQ(Zol("--R"), 0) << Read("errors");
    // The system's list names vim.desktop for text/plain only. It still comes first for
    // text/x-log, so the repair adds its own entry behind the opener that applied before.
    EXPECT_THAT(Read(kList), HasSubstr("text/x-log=vim.desktop;quorvel.desktop;\n"));
    ASSERT_EQ(Zol("--D"), 0) << Read("errors");
    EXPECT_EQ(platform::FileExists(In(kList)) ? Read(kList) : "", before);
    // The line above reads a missing file and an empty one alike as "". This one tells them apart:
    // a list that repair created must be gone, not just emptied.
    EXPECT_EQ(platform::FileExists(In(kList)), !before.empty());
  }
}

TEST_F(InstallationTest, ARepairThatFailsSaysSo) {
  // A plain file stands where the folder for menu entries is needed, so the entry cannot be
  // written.
  Write("XDG_DATA_HOME/applications", "no folder");
  EXPECT_EQ(Zol("--R"), 1);
  EXPECT_THAT(Read("errors"), HasSubstr("XDG_DATA_HOME/applications"));
}

// A start from the build tree came first, and its menu entry stays until a repair.
TEST_F(InstallationTest, TheInstalledTreeRunsReadOnlyFromAnyPlaceAndARepairPointsTheMenuAtIt) {
  const Path launcher = In("XDG_DATA_HOME/applications/quorvel.desktop");
  ASSERT_EQ(Zol(ZOL_SOURCE_FOLDER "/examples/orders/coverage.log"), 1);  // No display, no action.
  EXPECT_THAT(Read(launcher), HasSubstr("Exec=" ZOL_PROGRAM_FOLDER "/zol %f"));
  OutputOf(ZOL_CMAKE, {"--install", ZOL_PROGRAM_FOLDER "/..", "--prefix", In("first")});
  // The new place differs from the install prefix and has a blank in its name, so a path fixed at
  // installation or left unquoted would show.
  std::filesystem::rename(In("first"), In("moved here"));
  // Lists whatever other users may not read; empty output means that there is no such file.
  EXPECT_EQ(OutputOf("find", {In("moved here/lib/quorvel"), "!", "-perm", "-o+r"}), "");
  EXPECT_EQ(List("moved here/lib/quorvel/Lang/Czech"), List(ZOL_PROGRAM_FOLDER "/Lang/Czech"));
  EXPECT_TRUE(platform::FileExists(In("moved here/lib/quorvel/gzip_pack.so")));

  OutputOf("chmod", {"-R", "a-w", In("moved here")});
  // The save switch takes its path without a separator. It gives the program something to do
  // without a display, so the result is 0, where the start with the log alone gave 1.
  EXPECT_EQ(platform::RunProcess({In("moved here/bin/zol"),
                                  {ZOL_SOURCE_FOLDER "/examples/orders/coverage.log",
                                   "--SAVE" + In("a.zol").native()}}),
            0);
  OutputOf("chmod", {"-R", "u+w", In("moved here")});
  EXPECT_TRUE(platform::FileExists(In("a.zol")));
  EXPECT_THAT(Read(launcher), HasSubstr("Exec=" ZOL_PROGRAM_FOLDER "/zol %f"));

  // The associations name the entry, which then starts the installed program.
  std::filesystem::remove(In("XDG_CONFIG_HOME/mimeapps.list"));
  EXPECT_EQ(platform::RunProcess({In("moved here/bin/zol"), {"--R"}}), 0);
  const std::string installed = In("moved here/lib/quorvel").native();
  // The blank in "moved here" makes the quotes necessary in Exec, which is split into arguments;
  // Icon holds a single value and goes without them.
  EXPECT_THAT(Read(launcher), HasSubstr("Exec=\"" + installed + "/zol\" %f"));
  EXPECT_THAT(Read(launcher), HasSubstr("Icon=" + installed + "/resources/ico16/zol.svg"));
  EXPECT_THAT(Read("XDG_CONFIG_HOME/mimeapps.list"),
              HasSubstr("[Default Applications]\napplication/x-quorvel-zol=quorvel.desktop;\n"));
}

}  // namespace
}  // namespace zol::app
