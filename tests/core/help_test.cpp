/*
 * Holds the help pages to the program they describe, in English and Czech. The tests compare the
 * page lists of the two languages, follow the links that LinksOf takes out of the pages, and look
 * up the menu paths printed in bold among the menu texts of the same language. They read files and
 * change none, so their order does not matter.
 */
#include <set>

#include <regex>

#include "core/texts.h"
#include "platform/file.h"
#include "platform/strings.h"
#include "support/sandbox.h"

namespace zol::core {
namespace {

using HelpTest = test::Sandbox;

Path HelpFolder(const std::string& language) {
  return Path(ZOL_PROGRAM_FOLDER) / "Lang" / language / "help";
}

std::set<std::string> LinksOf(const Path& page) {
  constexpr std::string_view kStart = "href=\"";
  const std::string text = platform::ReadFile(page);
  std::set<std::string> links;
  for (size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at)) {
    // Steps past the opening quote, so the next search begins inside this link and cannot find the
    // same one again.
    at += kStart.size();
    links.insert(text.substr(at, text.find('"', at) - at));
  }
  return links;
}

TEST_F(HelpTest, BothLanguagesHaveAPageForEveryContext) {
  const test::Strings pages = List(HelpFolder("English"));
  EXPECT_EQ(List(HelpFolder("Czech")), pages);
  for (const int context :
       {1000, 1012, 1020, 1022,  1030,  1050,  1052,  1060,  1070,  1080,  1082,  1084,
        1090, 1100, 1200, 10002, 10003, 10301, 10302, 10303, 10304, 10305, 10306, 103005}) {
    EXPECT_THAT(pages, testing::Contains(std::to_string(context) + ".html"));
  }
}

TEST_F(HelpTest, EveryLinkResolvesAndTheIndexReachesEveryPage) {
  for (const Path& folder : {HelpFolder("English"), HelpFolder("Czech")}) {
    const std::set<std::string> indexed = LinksOf(folder / "index.html");
    for (const std::string& page : List(folder)) {
      EXPECT_TRUE(page == "index.html" || indexed.contains(page)) << folder / page;
      for (const std::string& link : LinksOf(folder / page)) {
        // A link is taken as a file name as it stands, so one with a fragment or a web address
        // would fail here.
        EXPECT_TRUE(platform::FileExists(folder / link)) << folder / page << ": " << link;
      }
    }
  }
}

TEST_F(HelpTest, TheHelpNamesTheMenusAsTheyAre) {
  for (const std::string language : {"English", "Czech"}) {
    const Texts texts = Texts::Load(Path(ZOL_PROGRAM_FOLDER) / "Lang" / language / "ZOL.app");
    std::set<std::string> entries;
    for (int number = 1; number < 200; ++number) {
      for (const std::string& prompt :
           {texts.ReadPad(number, MenuText::Prompt), texts.ReadBar(number, MenuText::Prompt)}) {
        // The prompt "\<Open..." becomes "Open": the key mark goes, then the dots and blanks at
        // the end.
        const std::string plain = platform::ReplaceAll(prompt, "\\<", "");
        entries.emplace(platform::TrimRight(plain, ". "));
      }
    }
    // Such as "<b>File &gt; Open Special</b>".
    const std::regex path(R"(<b>([^<]*&gt;[^<]*)</b>)");
    for (const std::string& page : List(HelpFolder(language))) {
      const std::string text = platform::ReadFile(HelpFolder(language) / page);
      for (std::sregex_iterator found(text.begin(), text.end(), path), end; found != end; ++found) {
        // A path may be wrapped over two lines of the page, so white space shrinks to one blank
        // before the path is cut at ">". "File > Open Special" then looks up "File" and "Open
        // Special" separately.
        const std::string words = platform::ReplaceAll(
            std::regex_replace((*found)[1].str(), std::regex(R"(\s+)"), " "), "&gt;", ">");
        for (const std::string_view entry : platform::Split(words, '>')) {
          EXPECT_TRUE(entries.contains(std::string(platform::Trim(entry))))
              << language << "/" << page << ": " << words;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zol::core
