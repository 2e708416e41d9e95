#include <set>

#include "platform/file.h"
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
        EXPECT_TRUE(platform::FileExists(folder / link)) << folder / page << ": " << link;
      }
    }
  }
}

}  // namespace
}  // namespace zol::core
