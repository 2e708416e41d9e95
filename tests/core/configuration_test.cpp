/*
 * Checks what is kept between starts in two places: an INI file taken from the program folder and
 * merged into the user's own copy, and a settings store for options, placements and histories.
 * Building a UserIni does the merge, so a test writes its INI files first and then calls Start.
 * The languages and pack utilities are read through that object, the rest through the store.
 */
#include "core/languages.h"
#include "core/pack_utilities.h"
#include "core/remembered.h"
#include "support/sandbox.h"

namespace zol::core {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class ConfigurationTest : public test::WithServices {
 protected:
  UserIni Start() const { return {In("bin"), In("config")}; }

  platform::SettingsStore store{In("config/settings.ini")};
};

TEST_F(ConfigurationTest, TheUsersCopyGainsNewKeysAndKeepsItsOwnValues) {
  const std::string first = "; note\n[LANGUAGE]\nCount = 1\n";
  Write("bin/ZOL.ini", first);
  Start();
  EXPECT_EQ(Read("config/ZOL0130.INI"), first);

  // Sections and keys match whatever their case. The user's values win, but Count is raised when
  // the program lists more: 2 becomes 3 so that Language3 is reached, while 7 stays, being above
  // 2.
  Write("config/ZOL0130.INI", "[language]\ncount=2\nlanguage1=MINE\nOwn=1\n[PACK]\nCount=7\n");
  Write("bin/ZOL.ini", "[LANGUAGE]\nCount=3\nLanguage1=A\nLanguage3=C\n[PACK]\nCount=2\n");
  Start();
  const auto saved = platform::IniFile::Load(In("config/ZOL0130.INI"));
  EXPECT_EQ(saved.Get("LANGUAGE", "Count"), "3");
  EXPECT_EQ(saved.Get("LANGUAGE", "Language1"), "MINE");
  EXPECT_EQ(saved.Get("LANGUAGE", "Language3"), "C");
  EXPECT_EQ(saved.Get("LANGUAGE", "Own"), "1");
  EXPECT_EQ(saved.Get("PACK", "Count"), "7");
}

TEST_F(ConfigurationTest, LanguagesAreListedEvenWhenNoCopyCanBeWritten) {
  // With a file in place of the folder no copy can be made, and the entries must still come from
  // the program's INI.
  Write("config", "a file where the folder should be");
  SetEnvironment("ZOL_LANGUAGES", "/opt/lang");
  // Count=4 bounds the entries, so Language5 is not read. The gap at Language3 is passed over, and
  // BROKEN is left out as it names no library, which leaves two.
  Write("bin/ZOL.ini", R"([LANGUAGE]
Count=4
Language1=WELSH
Language2=BROKEN
Language4=ENGLISH
Language5=BEYOND
[WELSH]
Collate=GENERAL
Library=%ZOL_LANGUAGES%\cy.app
[BROKEN]
Collate=GENERAL
[ENGLISH]
Collate=GENERAL
Library=Lang\English\ZOL.app
[BEYOND]
Collate=GENERAL
Library=x
)");
  UserIni ini = Start();
  const std::vector<Language> languages = RestoreLanguages(ini);
  EXPECT_THAT(languages, ElementsAre(Field(&Language::library, "/opt/lang/cy.app"),
                                     Field(&Language::library, In("bin/Lang/English/ZOL.app"))));
  EXPECT_EQ(ChooseLanguage(languages, "WELSH").caption, "Welsh");
  // BROKEN did not get into the list, so ENGLISH takes its place; with no ENGLISH to fall back on,
  // the next call throws.
  EXPECT_EQ(ChooseLanguage(languages, "BROKEN").section, "ENGLISH");
  EXPECT_THAT([&] { ChooseLanguage({languages[0]}, "CZECH"); },
              ThrowsMessage<LanguageError>(HasSubstr("CZECH")));
}

TEST_F(ConfigurationTest, WithoutAnyIniFileThereAreBuiltInEntries) {
  UserIni ini = Start();
  const std::vector<Language> languages = RestoreLanguages(ini);
  ASSERT_EQ(languages.size(), 1);
  EXPECT_EQ(languages[0].library, In("bin/Lang/English/ZOL.app"));
  EXPECT_EQ(languages[0].help, In("bin/Lang/English/help/index.html"));
  const std::vector<PackUtility> utilities = RestorePackUtils(ini);
  ASSERT_EQ(utilities.size(), 1);
  EXPECT_EQ(utilities[0].name(), "VUN");
  EXPECT_THAT(Read("config/ZOL0130.INI"), HasSubstr("PackUtils1=VUN,vun.exe,vun.exe,vun.fxp,"));
}

TEST_F(ConfigurationTest, APackUtilityIsCheckedAndLoadedWhenItIsNeeded) {
  Write("bin/junk.so", "no library");
  // An entry holds a name, the programs for packing and for unpacking, and the plug-in. COPY can
  // pack but not unpack, because cp is found and gone is not.
  Write("bin/ZOL.ini", "[PACKUTILS64]\nCount=3\nPackutils1=COPY,cp,gone," ZOL_TEST_PLUGIN
                       "\nPackutils2=JUNK,cp,cp,junk.so,\nPackutils3=SHORT,cp\n");
  UserIni ini = Start();
  std::vector<PackUtility> utilities = RestorePackUtils(ini);
  // Faulty entries are listed too; their faults come to light only in IntegrityTest.
  ASSERT_EQ(utilities.size(), 3);

  PackInterface* copier = utilities[0].IntegrityTest(PackDirection::Pack, services);
  ASSERT_NE(copier, nullptr) << services.log.text();
  PackJob job{.source = Write("plain", "bytes"), .destination = In("packed")};
  EXPECT_EQ(copier->Compress(job), PackResult::Done);
  EXPECT_EQ(Read("packed"), "bytes");
  EXPECT_EQ(utilities[0].IntegrityTest(PackDirection::Pack, services), copier);

  const char* problems[] = {"gone of the pack utility was not found",
                            "junk.so of the pack utility could not be loaded", "The plug-in"};
  for (size_t i = 0; i < utilities.size(); ++i) {
    services.log.Clear();
    EXPECT_EQ(utilities[i].IntegrityTest(PackDirection::Unpack, services), nullptr);
    EXPECT_THAT(services.log.text(), HasSubstr(problems[i]));
  }
}

TEST_F(ConfigurationTest, OptionsSurviveUnderTheirStoredNames) {
  Options options = RestoreOptions(store, "/opt/zol");
  EXPECT_EQ(options, (Options{.def_path_new = "/opt/zol", .def_path_open = "/opt/zol"}));
  options.thread_priority = -15;
  options.pack_min_size = 2.5;
  options.file_source = FileSource::Skip;
  options.save_call_tree = true;
  options.tool_bar_2 = false;
  options.loader = "/a b/č.so";
  ASSERT_TRUE(SaveOptions(store, options));
  // Stored paths win over the folder passed in, which served as the default while nothing was
  // stored.
  EXPECT_EQ(RestoreOptions(store, "/elsewhere"), options);

  const std::string key = R"(Software\QB\ZOL\1.0\Options)";
  EXPECT_EQ(store.Read(key).values.size(), 21);
  EXPECT_EQ(store.Read(key).Get<std::string>("PackMinSize"), " 2.50");
  EXPECT_EQ(store.Read(key).Get<std::int32_t>("SaveFile_XXT505"), 1);
  // MaxFileCount "x" comes back as 5 and this ThreadPriority as 0, while the comma in " 0,25" is
  // read as a decimal point.
  store.Write(key, {{"ThreadPriority", "  3"}, {"PackMinSize", " 0,25"}, {"MaxFileCount", "x"}});
  options = RestoreOptions(store, "");
  EXPECT_EQ(options.thread_priority, 0);
  EXPECT_EQ(options.pack_min_size, 0.25);
  EXPECT_EQ(options.max_file_count, 5);
}

TEST_F(ConfigurationTest, PlacementsComeBackWithinTheirBounds) {
  const Rectangle area{0, 30, 1000, 700};
  EXPECT_EQ(RestoreScreen(store, area), WindowPlacement{area});
  // The width of 2000 is cut to the 1000 of the area, which leaves 0 as the only possible left
  // edge. Top 40 and height 300 end at 340, above the lower edge at 730, and stay.
  SaveScreen(store, {{5000, 40, 2000, 300}});
  EXPECT_EQ(RestoreScreen(store, area), (WindowPlacement{{0, 40, 1000, 300}}));
  SaveScreen(store, {{}, WindowState::Minimised});
  EXPECT_EQ(RestoreScreen(store, area), WindowPlacement{area});

  EXPECT_EQ(RestoreWindow(store, "XXF070"), std::nullopt);
  // The state 7 becomes Normal and the last number turns from 5 into 1, but the rectangle is not
  // bounded here: -1 stays.
  SaveWindow(store, "XXF070", {{-1, 2, 3, 4}, WindowState(7), 5});
  EXPECT_EQ(RestoreWindow(store, "XXF070"),
            (WindowPlacement{{-1, 2, 3, 4}, WindowState::Normal, 1}));
  SaveToolBar(store, "XXTOOL_1", {area, DockPosition::Left});
  EXPECT_EQ(RestoreToolBar(store, "XXTOOL_1"), (ToolBarPlacement{area, DockPosition::Left}));
}

TEST_F(ConfigurationTest, HistoriesKeepTheirOrderAndEngineFoldersMoveWithTheProgram) {
  test::Strings files(12);
  for (size_t i = 0; i < files.size(); ++i) files[i] = "/logs/" + std::to_string(99 - i);
  SaveHistory(store, kRecentFiles, files);
  EXPECT_EQ(RestoreHistory(store, kRecentFiles), files);
  // The shorter list must also remove the eleven entries left over from the longer one.
  SaveHistory(store, kRecentFiles, {"only"});
  EXPECT_THAT(RestoreHistory(store, kRecentFiles), ElementsAre("only"));

  // The folder is kept relative to the program: from /opt/zol it is ../engines/pdf, which from
  // /usr/zol leads to /usr/engines/pdf.
  SaveEngineFolder(store, "PDF", "/opt/engines/pdf", "/opt/zol");
  EXPECT_EQ(RestoreEngineFolder(store, "PDF", "/usr/zol"), "/usr/engines/pdf");
}

TEST_F(ConfigurationTest, LostFilesRememberEachPlaceOnce) {
  EXPECT_THAT(RestoreLostFile(store, "main.prg"), IsEmpty());
  // Blanks around a place are cut, so the second one adds nothing and still returns true. /SRC is
  // a different folder, as case counts in places; in the file name it does not.
  for (const char* place : {" /src/main.prg ", "/src/main.prg", "/SRC/main.prg", "/old/main.prg"})
    EXPECT_TRUE(AddLostFile(store, "main.prg", place));
  AddLostFile(store, "util.prg", "/src/util.prg");
  EXPECT_THAT(RestoreLostFile(store, "MAIN.PRG"),
              ElementsAre("/src/main.prg", "/SRC/main.prg", "/old/main.prg"));
  EXPECT_EQ(store.Read(R"(Software\QB\ZOL\1.0\LostFiles\main.prg)").Get<std::string>("File3"),
            "/old/main.prg");
}

}  // namespace
}  // namespace zol::core
