/*
 * Checks how the program enters itself in the desktop, with a launcher, MIME types and file
 * associations, and in an IDE through a loader library. The fixture points the system-wide XDG
 * folders into the sandbox, so what is installed on the machine does not affect the results.
 * Associations are judged by the text of mimeapps.list as well as by IsAssociated, and loader
 * calls by an environment variable that lists the switches received.
 */
#include "core/file_types.h"
#include "core/ide_loader.h"
#include "platform/environment.h"
#include "platform/settings_store.h"
#include "support/sandbox.h"

namespace zol::core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kLauncher[] = "XDG_DATA_HOME/applications/quorvel.desktop";
constexpr char kList[] = "XDG_CONFIG_HOME/mimeapps.list";

class DesktopTest : public test::WithServices {
 protected:
  DesktopTest() {
    SetEnvironment("XDG_DATA_DIRS", In("system"));
    SetEnvironment("XDG_CONFIG_DIRS", In("system"));
  }

  bool Associate(FileType type, bool associated) {
    return AsociateFile(type, associated, services, settings);
  }

  platform::SettingsStore settings{In("settings.ini")};
};

TEST_F(DesktopTest, RegisteringAssociatesNothingAndKeepsEdits) {
  ASSERT_TRUE(RegisterAppFile(ZOL_PROGRAM_FOLDER));
  EXPECT_THAT(Read("XDG_DATA_HOME/mime/globs2"), HasSubstr("application/x-quorvel-zolx:*.zolx"));
  EXPECT_FALSE(IsAssociated(FileType::Zolx));
  Write(kLauncher, "edited");
  ASSERT_TRUE(RegisterAppFile(ZOL_PROGRAM_FOLDER));
  EXPECT_EQ(Read(kLauncher), "edited");
}

TEST_F(DesktopTest, TheLauncherIsValidWhereverTheProgramLies) {
  Write("a $b 5%/resources/ico16/zoldoc.svg", "<svg/>");
  RewriteAppFile(In("a $b 5%"));
  // In the launcher $ is escaped by a backslash that is itself doubled, and a percent sign is
  // written twice, since %f is a field code.
  EXPECT_THAT(Read(kLauncher), HasSubstr(R"(/a \\$b 5%%/zol" %f)"));
  EXPECT_EQ(OutputOf("desktop-file-validate", {In(kLauncher)}), "");
}

TEST_F(DesktopTest, ATypeIsNeverTakenFromAnotherProgramAndGoesBackAsItWas) {
  const std::string owns = "[Default Applications]\ntext/plain=editor.desktop\n";
  const std::string lists = "[Added Associations]\ntext/x-log=editor.desktop;\n";
  const struct {
    const char* owner;
    std::string list;
  } cases[] = {
      {kList, owns}, {"system/applications/defaults.list", ""}, {kList, owns + '\n' + lists}};
  for (const auto& [owner, list] : cases) {
    // In the first and third case owner and list are the same file, so the second write decides
    // its content.
    Write(owner, owns);
    Write(kList, list);
    ASSERT_TRUE(Associate(FileType::Log, true));
    EXPECT_TRUE(IsAssociated(FileType::Log));
    // The former owner is named first and so remains the default; quorvel is only added behind it.
    EXPECT_THAT(Read(kList), HasSubstr("text/x-log=editor.desktop;quorvel.desktop;\n"));
    EXPECT_THAT(Read(kList), Not(HasSubstr("=quorvel")));

    ASSERT_TRUE(Associate(FileType::Log, false));
    EXPECT_FALSE(IsAssociated(FileType::Log));
    // Where nothing was listed before, the file may be gone or empty afterwards; both count as the
    // old state.
    EXPECT_EQ(platform::FileExists(In(kList)) ? Read(kList) : "", list);
  }
}

TEST_F(DesktopTest, AnAssociationThatCannotBeWrittenFails) {
  std::filesystem::create_directory(In(kList));
  EXPECT_FALSE(Associate(FileType::Zol, true));
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("mimeapps.list")));
}

TEST_F(DesktopTest, TheLoaderGetsItsSwitchesInOrder) {
  const std::string add = R"(--ADD"ZOL",-c"Quorvel",-r"/opt/q/zol",-t1 )";
  // Each case gives the version already installed and the switch that fails. Empty or 0 means not
  // installed: integrating then needs --INSTALL before --ADD, and removing ends after --DETECT. A
  // failed --INSTALL keeps --ADD from being called.
  const struct {
    bool integrate;
    std::string installed, fail_at, calls;
  } cases[] = {{true, "", "", "--DETECT --INSTALL " + add},
               {true, "1.2", "", "--DETECT " + add},
               {false, "1", "", R"(--DETECT --REMOVE"ZOL" )"},
               {false, "0", "", "--DETECT "},
               {true, "0", "--INSTALL", "--DETECT --INSTALL "}};
  SetEnvironment("LoaderState", std::nullopt);
  for (const auto& [integrate, installed, fail_at, calls] : cases) {
    SetEnvironment("Calls", "");
    SetEnvironment("Installed", installed);
    SetEnvironment("FailAt", fail_at);
    // The blanks around the loader's path have to be cut before it is loaded.
    EXPECT_EQ(IntegrateIde(" " ZOL_TEST_LOADER " ", integrate, "/opt/q", services),
              fail_at.empty());
    EXPECT_EQ(platform::GetEnvironment("Calls"), calls);
  }
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("--INSTALL")));
}

TEST_F(DesktopTest, WithoutALoaderNothingIsIntegrated) {
  // The four cases are no path, no such file, a file that is no library, and a library that is not
  // a loader.
  for (const Path& loader :
       {Path(), In("gone.so"), Write("text.so", "text"), Path(ZOL_TEST_PLUGIN)}) {
    EXPECT_FALSE(IntegrateIde(loader, true, ZOL_PROGRAM_FOLDER, services)) << loader;
  }
  EXPECT_EQ(user.messages.size(), 4);
}

}  // namespace
}  // namespace zol::core
