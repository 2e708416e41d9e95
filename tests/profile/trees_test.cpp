/*
 * Checks how an imported log turns into the call tree and the source tree, and how repairs rebuild
 * them. Log rows are written as method:line:depth, and the trees are flattened to strings so that
 * whole trees compare at once. The first tests cover where runs begin, their totals and the
 * repair, including one cancelled midway. The later ones cover the grouping of sources and the
 * captions of the groups in a code page that lacks some letters.
 */
#include <algorithm>

#include "profile/call_tree.h"
#include "profile/source_tree.h"
#include "profile/totals.h"
#include "support/log_builder.h"

namespace zol::profile {
namespace {

using test::Each;
using test::LogOf;
using test::Show;
using test::Strings;
using testing::ElementsAre;

/// "id<parent@calling row" of each run.
std::string Shape(const Profile& profile) {
  std::string text;
  for (const Run& run : profile.call_tree) {
    // The root has no parent or calling row worth showing and is the same for each log.
    if (run.id == kRoot) continue;
    text += text.empty() ? "" : " ";
    text += std::to_string(run.id) + "<" + std::to_string(run.parent_id) + "@" +
            std::to_string(run.calling_row);
  }
  return text;
}

Strings Runs(const Profile& profile) {
  // The order of the columns matters, since the expected strings below list the values by
  // position: id, parent, kind, method, first row, calling row, ordinal, seconds, rows, depth and
  // caller.
  return Each(profile.call_tree, [](const Run& run) {
    return Show(run.id, run.parent_id, int(run.kind), run.method_id, run.first_row, run.calling_row,
                run.ordinal, run.seconds, run.rows, run.depth, run.caller_id);
  });
}

using TreesTest = test::WithImport;

TEST_F(TreesTest, RunsFollowTheDepths) {
  struct Case {
    const char* what;
    const char* log;
    const char* shape;
    std::vector<RunId> runs_of_rows;
  };
  const Case cases[] = {
      {"a call", "a:1:1 a:2:1 b:1:2 b:2:2 a:3:1", "1<0@0 3<1@2", {1, 1, 3, 3, 1}},
      {"the first line again",
       "a:1:1 b:1:2 b:2:2 b:1:2 a:2:1",
       "1<0@0 3<1@1 4<1@1",
       {1, 3, 3, 4, 1}},
      {"after a return",
       "a:1:1 b:1:2 c:1:3 b:2:2 b:1:2",
       "1<0@0 3<1@1 4<3@2 5<1@1",
       {1, 3, 4, 3, 5}},
      {"back to another method",
       "a:1:1 b:1:2 c:1:3 d:1:2",
       "1<0@0 3<1@1 4<3@2 5<1@1",
       {1, 3, 4, 5}},
      {"a skipped depth", "a:1:1 c:1:3 b:1:2", "1<0@0 3<1@1 4<0@0", {1, 3, 4}},
      {"a loop in the first run", "a:1:1 a:2:1 a:1:1", "1<0@0", {1, 1, 1}},
      {"recursion", "a:1:1 a:1:2 a:1:3 a:2:2 a:2:1", "1<0@0 3<1@1 4<3@2", {1, 3, 4, 3, 1}},
      {"a first row with line 0", "a:0:1 a:1:1", "1<0@0", {1, 1}},
      {"extreme depths", "a:1:0 b:1:2147483647 a:2:0", "1<0@0 3<1@1", {1, 3, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Import(LogOf(test.log));
    EXPECT_EQ(Shape(*imported), test.shape);
    EXPECT_EQ(Each(imported->log_rows, &LogRow::run_id), test.runs_of_rows);
  }
}

TEST_F(TreesTest, RunsAndMethodsGetTheirTotalsAndARepairGivesTheSame) {
  Import(LogOf("a:1:1 b:1:2 o.c:1:3 o.c:2:3 a:2:1 o.c:1:2 a:3:1"));
  // Each row lasts one second, so seconds equal rows. Run 5 began after run 4 but has the ordinal
  // 1, because the runs of a method are counted by caller first and its caller is method 1, while
  // that of run 4 is method 2.
  const Strings runs{"0 -1 -1 0 -1 -1 0 0 0 0 0", "1 0 2 1 1 0 1 3 3 1 0", "3 1 2 2 2 1 1 1 1 2 1",
                     "4 3 1 3 3 2 2 2 2 3 2", "5 1 1 3 6 5 1 1 1 2 1"};
  // The first round checks the import, the second what the repair at the end of the first one
  // left.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Runs(*imported), runs);
    EXPECT_THAT(
        Each(imported->methods,
             [](const Method& m) { return Show(m.seconds, m.runs, m.min_depth, m.max_depth); }),
        ElementsAre("3 1 1 1", "1 1 2 2", "3 2 2 3"));
    EXPECT_EQ(Show(imported->depths->low, imported->depths->high), "1 3");
    ASSERT_TRUE(RepairCallTree(*imported, services));
  }
}

TEST_F(TreesTest, CallersAreFilledInForATreeThatLackedThem) {
  Import(LogOf("a:1:1 b:1:2 c:1:3 a:2:1 c:1:2"));
  const Strings runs = Runs(*imported);
  imported->call_tree.Update(1, runs.size(), [](auto, profile::Run& run) {
    // The braces build a new run from the five old values, parent before id, and leave the other
    // fields at their defaults. RepairRuns has to work those out again.
    if (run.id != kRoot) run = {run.parent_id, run.id, run.kind, run.method_id, run.first_row};
  });
  RepairRuns(*imported, services);
  EXPECT_EQ(Runs(*imported), runs);
}

TEST_F(TreesTest, ACancelledRepairLeavesNoRowWithARunThatIsGone) {
  Import(test::LongLog(10'000));
  // Set after the import, so that only the repair is interrupted. The repair still returns true.
  CancelHalfway(Text::XXF000_valDtl_GenCallTree);
  ASSERT_TRUE(RepairCallTree(*imported, services));

  const std::vector<RunId> runs_of_rows = Each(imported->log_rows, &LogRow::run_id);
  // The index of the first row without a run equals the number of rows before it, all of which
  // have one.
  const auto placed = std::ranges::find(runs_of_rows, kRoot) - runs_of_rows.begin();
  EXPECT_THAT(placed, testing::AllOf(testing::Ge(15'000), testing::Lt(30'000)));
  // The log has 30'001 rows. If the rows without a run are exactly those from the first one on, no
  // old run id was left behind.
  EXPECT_EQ(std::ranges::count(runs_of_rows, kRoot), 30'001 - placed);
  // The root takes one record and the id 2 is skipped, so the highest run id equals the number of
  // records.
  EXPECT_EQ(std::ranges::max(runs_of_rows), imported->call_tree.size());
  std::int64_t counted = 0;
  for (const profile::Run& run : imported->call_tree) counted += run.rows;
  EXPECT_EQ(counted, placed);
}

TEST_F(TreesTest, TheSourceTreeGroupsByKindFileAndObject) {
  // Only these two sources exist, so gone.prg, edit.scx and base.vcx go under the groups of
  // missing files.
  Write("app/main.prg", "");
  Write("app/query.tsql", "");
  Import(test::Crlf({
      "1,,main,9,main.fxp,1",
      "1,,shop.cart.add,9,main.fxp,1",
      "1,,shop.cart.pay,9,main.fxp,1",
      "1,,on error do fail,9,main.fxp,1",
      "1,,Shop.open,9,main.fxp,1",
      "1,,gone,9,gone.fxp,1",
      "1,,frm.init,9,edit.sct,1",
      "1,,frm.cmdok.click,9,edit.sct,1",
      "1,button,click,9,base.vct,1",
      "1,,dbo.total,9,query.tsql,1",
      "1,,typed,9,,1",
  }));
  std::vector<size_t> levels;
  const Strings outline = Each(imported->source_tree, [&](const SourceNode& node) {
    // Ids count up from 0 in storage order, so the id is also the index into levels. A parent must
    // be stored before its children, or at() throws.
    levels.push_back(node.id == kRoot ? 0 : levels.at(node.parent_id) + 1);
    return Show(std::string(levels.back(), '.') + node.caption, int(node.kind), node.target_id);
  });
  // Nodes stand in the order of their ids, not as a walk of the tree: gone.prg belongs to "Missing
  // files" but follows all of main.prg. The last number is the source or method meant, 0 for a
  // group and -1 for a class or member. Names that differ in case, shop and Shop, stay apart.
  EXPECT_EQ(outline, (Strings{
                         " -1 0",
                         ".Programs 13 0",
                         "..Missing files 19 0",
                         "..main.prg 13 1",
                         "...Procedures and functions 2 0",
                         "....main 2 1",
                         "...Classes 3 0",
                         "....shop 3 -1",
                         ".....cart 4 -1",
                         "......add 1 2",
                         "......pay 1 3",
                         "...ON ERROR ... 2 4",
                         "....Shop 3 -1",
                         ".....open 1 5",
                         "...gone.prg 13 2",
                         "....Procedures and functions 2 0",
                         ".....gone 2 6",
                         ".Forms 12 0",
                         "..Missing files 19 0",
                         "...edit.scx 12 3",
                         "....Procedures and functions 2 0",
                         ".....init 2 7",
                         "....Classes 3 0",
                         ".....cmdok 4 -1",
                         "......click 1 8",
                         ".T-SQL scripts 17 0",
                         "..query.tsql 17 5",
                         "...Owners 5 0",
                         "....dbo 6 -1",
                         ".....total 2 10",
                         ".Class libraries 11 0",
                         "..Missing files 19 0",
                         "...base.vcx 11 4",
                         "....button 3 -1",
                         ".....click 1 9",
                         ".Libraries and unnamed code 18 0",
                         "..Procedures and functions 2 0",
                         "...typed 2 11",
                     }));
  const std::pair<NodeId, const char*> identities[] = {
      {1, "Programs"}, {3, "main.prg"}, {8, "main.prg~cart"}, {24, "edit.scx~cmdok.click"}};
  for (const auto& [node, text] : identities) {
    // Node ids begin at 0 and records at 1.
    EXPECT_EQ(imported->source_tree[node + 1].identity, platform::Sha1(text)) << text;
  }
}

TEST_F(TreesTest, CaptionsOfTheLanguageStayWholeInACodePageThatLacksTheirLetters) {
  // The language must be set before the import, which stores the captions of the groups in it.
  services.texts = core::Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  Write("app/main.prg", "");
  Import(test::Crlf({"1,,main,9,main.fxp,1", "1,,shop.pay,9,main.fxp,1",
                     "1,,frm.cmdok.click,9,edit.sct,1", "1,,gone,9,gone.fxp,1"}));
  const platform::CodePage western;
  // The literal is in two parts because d is a hexadecimal digit and would be read as part of
  // \xED.
  const std::string tridy = std::string("Tr\xED") + "dy";  // As that page writes "Trídy".
  Strings stored;
  Strings shown;
  for (const SourceNode& node : imported->source_tree) {
    // Files, classes and methods have no text of the language, so only the groups are compared.
    if (!TextOfNode(node)) continue;
    stored.push_back(node.caption);
    shown.push_back(ShownCaption(node, services.texts, western));
  }
  EXPECT_EQ(shown, (Strings{"Programy", "Nenalezené soubory", "Procedury a funkce", "Třídy",
                            "Procedury a funkce", "Formuláře", "Nenalezené soubory", "Třídy"}));
  EXPECT_EQ(stored,
            (Strings{"Programy", "Nenalezen\xE9 soubory", "Procedury a funkce", tridy,
                     "Procedury a funkce", "Formul\xE1re", "Nenalezen\xE9 soubory", tridy}));

  // What an older profile stored in place of the letters, and a caption in another language.
  SourceNode node = imported->source_tree[7];
  ASSERT_EQ(TextOfNode(node), Text::TypeObj_Classes_C);
  // Encode writes a question mark for ř where the import stored a plain r; both must lead back to
  // the full caption.
  node.caption = western.Encode("Třídy");
  EXPECT_EQ(node.caption, "T?" + tridy.substr(2));
  EXPECT_EQ(ShownCaption(node, services.texts, western), "Třídy");
  node.caption = "Classes";
  EXPECT_EQ(ShownCaption(node, services.texts, western), "Classes");
  // A member or a method shows its name as it is, even one that reads like a group.
  node.target_id = kNone;
  node.caption = tridy;
  EXPECT_EQ(ShownCaption(node, services.texts, western), "Trídy");
}

}  // namespace
}  // namespace zol::profile
