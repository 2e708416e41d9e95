/*
 * Checks how names from logs, settings and the environment turn into files on a disk that
 * distinguishes case. The tests build small trees in a sandbox and look them up through
 * PathResolver, FindIgnoringCase and FindFile, expecting an empty result rather than a wrong file.
 * Some change the environment or the current folder of the whole process.
 */
#include "platform/atomic_file.h"
#include "platform/environment.h"
#include "platform/folder_listing.h"
#include "platform/logged_path.h"
#include "support/sandbox.h"

namespace zol::platform {
namespace {

namespace fs = std::filesystem;
using PathsTest = test::Sandbox;

TEST_F(PathsTest, LoggedPathsFindTheirFiles) {
  for (const char* file :
       {"App/forms/EDIT.SCX", "App/Příliš.prg", "App/twin/a.prg", "App/TWIN/b.prg", "App/same.prg",
        "App/SAME.prg", "lib/tools.prg", "App/both.prg", "HOME/.wine/dosdevices/d:/App/both.prg"}) {
    Write(file, "");
  }
  // Drive, server and share are dropped unless a Wine drive matches, as for D:. "x\.." is resolved
  // as text, as no folder x exists. Bytes D8, CD and 8A are Ř, Í and Š in code page 1250. Two
  // folders may differ only in case, so b.prg must be sought in TWIN after twin, while same.prg
  // prefers the exact spelling. A folder, a device and a name with a zero byte find nothing.
  const std::pair<std::string, std::string> cases[] = {
      {R"(c:\app\Forms\edit.scx)", "App/forms/EDIT.SCX"},
      {R"(  C:\FORMS\edit.scx )", "App/forms/EDIT.SCX"},
      {R"(\\server\share\app\forms\edit.scx)", "App/forms/EDIT.SCX"},
      {R"(\app\x\..\forms\edit.scx)", "App/forms/EDIT.SCX"},
      {R"(forms\edit.scx)", "App/forms/EDIT.SCX"},
      {R"(..\LIB\tools.prg)", "lib/tools.prg"},
      {In("lib/TOOLS.PRG"), "lib/tools.prg"},
      {"c:\\app\\P\xD8\xCDLI\x8A.PRG", "App/Příliš.prg"},
      {R"(c:\app\twin\b.prg)", "App/TWIN/b.prg"},
      {R"(c:\app\same.prg)", "App/same.prg"},
      {R"(c:\app\both.prg)", "App/both.prg"},
      {R"(D:\app\both.prg)", "HOME/.wine/dosdevices/d:/App/both.prg"},
      {R"(lib\tools.prg)", ""},
      {R"(c:\app\forms)", ""},
      {"/dev/zero", ""},
      {std::string("same.prg\0x", 10), ""},
      {"", ""},
  };
  PathResolver resolver(In("App"), *CodePage::FromNumber(1250));
  for (const auto& [logged, file] : cases) {
    EXPECT_EQ(resolver.Find(LoggedPath(logged)).value_or("").lexically_normal(),
              file.empty() ? "" : In(file))
        << logged;
  }
}

// A save looks for each of its files ignoring case before it makes them, with one listing.
TEST_F(PathsTest, ARememberedListingKnowsWhatItsThreadMadeAndRemoved) {
  Write("out/Earlier.dbf", "");
  // The listing is remembered for as long as this object lives.
  const RememberedListings listings;
  EXPECT_EQ(FindIgnoringCase(In("out/EARLIER.DBF")), In("out/Earlier.dbf"));
  // Finding nothing must not be remembered as the answer, since the file is made next.
  EXPECT_EQ(FindIgnoringCase(In("out/Made.cdx")), std::nullopt);
  WriteFile(In("out/made.cdx"), "");
  File(In("out/Always.fpt"), File::Mode::Always);
  EXPECT_EQ(FindIgnoringCase(In("out/Made.cdx")), In("out/made.cdx"));
  EXPECT_EQ(FindIgnoringCase(In("out/ALWAYS.FPT")), In("out/Always.fpt"));
  RemoveFile(In("out/Earlier.dbf"));
  EXPECT_EQ(FindIgnoringCase(In("out/EARLIER.DBF")), std::nullopt);
}

TEST_F(PathsTest, AFoldersDotIsNoExtension) {
  // Only the last part of the path is searched for a dot: "a.b/log" gains an extension, while
  // "log.txt" has its own replaced.
  EXPECT_EQ(ChangeExtensionFromFile("a.b/log", "logif"), "a.b/log.logif");
  EXPECT_EQ(ChangeExtensionFromFile("a.b/log.txt", "logif"), "a.b/log.logif");
  EXPECT_EQ(AppendShortFileFromFile("x.y/a", "_s"), "x.y/a_s");
  EXPECT_EQ(AppendShortFileFromFile("x/a.xml", "_s"), "x/a_s.xml");
  EXPECT_EQ(LoggedPath(R"(c:\forms.prg\main)").Extension(), "");
  EXPECT_EQ(LoggedPath(R"(c:\v1.2\app)").WithExtension("pjx").text(), R"(c:\v1.2\app.pjx)");
}

TEST_F(PathsTest, ExpansionNestsAndEndsOnACycle) {
  SetEnvironment("ZOL_A", "<%ZOL_B%>");
  SetEnvironment("ZOL_B", "b");
  SetEnvironment("ZOL_LOOP", "x%ZOL_LOOP%");
  // The sign in "50% " opens no name, and an unknown variable stays as written. ZOL_A expands to
  // "<%ZOL_B%>" and then to "<b>".
  EXPECT_EQ(ExpandEnvironmentStrings("50% %ZOL_A%%ZOL_B% %ZOL_NONE%"), "50% <b>b %ZOL_NONE%");
  // The inner reference to a variable already being expanded is left as text, which ends the cycle
  // after one round.
  EXPECT_EQ(ExpandEnvironmentStrings("%ZOL_LOOP%"), "x%ZOL_LOOP%");
}

TEST_F(PathsTest, PluginsAreNeverTakenFromTheCurrentOrAParentFolder) {
  for (const char* file : {"here/a", "here/sub/a", "opt/a", "opt/bin/b", "tools/c", "given/d"}) {
    Write(file, "");
  }
  // An empty entry in PATH means the current folder, as "." does, and "sub" is relative to it.
  // Each would find a file named "a", so only the absolute entry may count.
  SetEnvironment("PATH", ":.:sub:" + In("tools").native());
  const Path before = fs::current_path();
  fs::current_path(In("here"));
  EXPECT_EQ(FindFile("a", In("opt/bin")), std::nullopt);
  fs::current_path(before);
  // A full path that no longer exists falls back to its file name in the given folder.
  EXPECT_EQ(FindFile("/gone/b", In("opt/bin")), In("opt/bin/b"));
  EXPECT_EQ(FindFile("c", In("opt/bin")), In("tools/c"));
  EXPECT_EQ(FindFile(In("given/d"), In("opt/bin")), In("given/d"));
}

TEST_F(PathsTest, TheTemporaryFolderIsPrivateAndNoPlantedLink) {
  const Path folder = PrivateTemporaryFolder();
  // Opens the folder to everyone, so that the next call has to narrow it again.
  fs::permissions(folder, fs::perms::all);
  EXPECT_EQ(fs::status(PrivateTemporaryFolder()).permissions(), fs::perms::owner_all);

  fs::remove(folder);
  fs::create_directory_symlink(In("HOME"), folder);
  EXPECT_THAT(PrivateTemporaryFolder, test::FailsWith(folder, "not a folder of your own"));
}

}  // namespace
}  // namespace zol::platform
