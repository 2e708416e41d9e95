/*
 * Imports coverage logs written by the tests and checks the rows, sources, methods, depths and
 * runs of the resulting profile, along with the messages for damaged or refused input. Import
 * leaves its result in `imported`, which the later checks read, while ReadLog is called directly
 * where a refusal is expected. A log comes in two forms: a plain one names methods and files in
 * its rows, and an indexed one gives numbers that the .logif and .logip lists beside it resolve.
 */
#include "import/log_line.h"
#include "import/read_log.h"
#include "support/log_builder.h"

namespace zol::import {
namespace {

using profile::LogRow;
using test::Crlf;
using test::Each;
using test::LogOf;
using test::Show;
using test::Strings;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A field that could not be read shows as "?", which keeps it apart from one that was read as
// empty.
template <class T>
std::string Shown(const std::optional<T>& value) {
  return value ? Show(*value) : "?";
}

class LogTest : public test::WithImport {
 protected:
  /// Time, method, line, path and depth of each row.
  Strings Rows() const {
    return Each(imported->log_rows, [&](const LogRow& row) {
      return Show(row.seconds, imported->methods[row.method_id].name, row.line,
                  imported->sources[row.source_id].path.text(), row.depth);
    });
  }

  void ExpectRefusal(const Path& log, const std::string& file, const std::string& problem) {
    // Forgets earlier messages, so that exactly one must come from this call. A refused log must
    // also leave no working files behind.
    user.messages.clear();
    EXPECT_EQ(ReadLog(log, services), nullptr);
    EXPECT_THAT(user.messages, ElementsAre(AllOf(HasSubstr(file), HasSubstr(problem))));
    EXPECT_THAT(WorkingFiles(), IsEmpty());
  }
};

// Names may hold commas themselves, so the line number and the depth mark where a name ends: in
// 1,,m,2,c:\a,b\x.fxp,3 all between 2 and 3 is the path. Fields after the depth are dropped, and a
// damaged number costs only its own field where the others can still be told apart.
TEST_F(LogTest, ALineIsSplitByItsNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {" 0.25 ,c,c.m, 12 ,a.fxp, 3 ", "0.25|c|c.m|12|a.fxp|3"},
      {"1,,m,2,a.fxp,3,77", "1||m|2|a.fxp|3"},
      {"1,,m,2,c:\\a,b\\x.fxp,3", "1||m|2|c:\\a,b\\x.fxp|3"},
      {"1,,on error do f with a,b,2,a.fxp,3", "1||on error do f with a,b|2|a.fxp|3"},
      {"1,,m,2,,3", "1||m|2||3"},
      {"1,,5,2,7,3", "1||5|2|7|3"},
      {"0.1234567890123456789,,m,2,a,3", "0.123457||m|2|a|3"},
      {"***,,m,2,a.fxp,3", "?||m|2|a.fxp|3"},
      {"1,,m,x,a.fxp,3", "1||m|?|a.fxp|3"},
      {"1,,m,x,a.fxp,3,77", "1||m|?|a.fxp|3"},
      {"1,,m,-1,a.fxp,99999999999999999999,4", "1||m|?|a.fxp|?"},
      {"1,,m,2,a.fxp,x", "1||m|2|a.fxp|?"},
      {"1,,m,2", "1||m|2|?|?"},
      {"junk", "?||?|?|?|?"},
  };
  for (const auto& [text, expected] : cases) {
    const LogLine line = ParseLogLine(text, true);
    EXPECT_EQ(Shown(line.seconds) + "|" + std::string(line.class_name) + "|" + Shown(line.method) +
                  "|" + Shown(line.line) + "|" + Shown(line.path) + "|" + Shown(line.depth),
              expected);
  }
  // Without a depth to look for, everything after the line number is the path, comma included.
  EXPECT_EQ(ParseLogLine("1,,m,2,c:\\a,b.fxp", false).path, "c:\\a,b.fxp");
}

TEST_F(LogTest, GoodRowsAreIntactWhereverTheBlockBorderFalls) {
  const std::string tail =
      "2,,b,2,c:\\a,b.prg,2\r\n\r\njunk\n3,,,3,no method,1\r  \r\n4,,a,4,a.prg,1\n\n5,,a,5,a.prg,1";
  // The first block ends after 10 KiB; lines of blanks push the tail across that byte by byte.
  std::string head = "1,,a,1,a.prg,1\r\n";
  while (head.size() < 10240 - tail.size() - 2) head += head.size() % 64 == 0 ? '\n' : ' ';
  for (size_t shift = 0; shift <= tail.size() + 2; ++shift) {
    Import(head + std::string(shift, ' ') + "\n" + tail);
    ASSERT_THAT(Rows(),
                ElementsAre("1 a 1 a.prg 1", "2 b 2 c:\\a,b.prg 2", "0 unknow3 -1 unknowfile3 99",
                            "4 a 4 a.prg 1", "5 a 5 a.prg 1"))
        << shift;
  }
  EXPECT_THAT(services.log.text(), HasSubstr("run.log: 1, the first at row 3"));
}

TEST_F(LogTest, OddBeginningsAndOverlongLinesDoNoHarm) {
  // A byte order mark, a blank line and a control character come before the first row, and the old
  // end-of-file character follows the last. The third row is longer than a whole block and must
  // still be one row.
  Import("\xEF\xBB\xBF\r\n \x01" + Crlf({"1,,typed,1,,1", "2,,a,2,a.prg,1",
                                         "3,," + std::string(50'000, 'x'), "4,,a,4,a.prg,1\x1A"}));
  EXPECT_THAT(Rows(), ElementsAre("1 typed 1 (unnamed source) 1", "2 a 2 a.prg 1",
                                  testing::StartsWith("3 xxx"), "4 a 4 a.prg 1"));
  // A log without rows still makes a profile, with the same indexes as a full one.
  for (const char* empty : {"", "\r\n\r\n"}) {
    EXPECT_EQ(Import(empty).log_rows.size(), 0);
    EXPECT_EQ(imported->call_tree.size(), 0);
    EXPECT_TRUE(imported->tags.contains(profile::TagId::RowsByRun));
  }
}

TEST_F(LogTest, SourcesAndMethodsAreRegisteredAsTheyFirstAppear) {
  Import(Crlf({"1,,init,1,c:\\forms.prg\\A.SCT,1", "1,,init,1,MAIN.FXP,1",
               "1,,init,2,c:\\forms.prg\\A.SCT,1", "1,,init,2,MAIN.FXP,1", "1,,Init,1,MAIN.FXP,1",
               "1,,init,1,main.fxp,1", "1,,on key ...,1,notes.prg.txt,1"}));
  EXPECT_THAT(
      Each(imported->log_rows, [](const LogRow& r) { return Show(r.source_id, r.method_id); }),
      ElementsAre("1 1", "2 2", "1 1", "2 2", "2 3", "3 4", "4 5"));
  EXPECT_THAT(Each(imported->sources,
                   [](const profile::Source& source) {
                     return Show(source.path.text(), CodeOf(source.kind), source.logged_length);
                   }),
              ElementsAre("c:\\forms.prg\\A.SCX S 18", "MAIN.PRG P 8", "main.prg P 8",
                          "notes.prg.txt   13"));
  EXPECT_EQ(imported->methods[5].name, "Event command ...");
}

TEST_F(LogTest, DepthsAreWorkedOutForALogWithoutThem) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"a:1 a:2 a:1", {1, 1, 1}},
      {"a:1 b:1 c:1 a:2", {1, 2, 3, 1}},
      {"a:10 b:1 a:3 b:2 a:11", {1, 2, 3, 2, 1}},
      // A loop with two calls goes back to an earlier line of its method on every turn.
      {"a:1 a:2 b:1 a:3 c:1 a:2 b:1 a:3 c:1 a:2", {1, 1, 2, 1, 2, 1, 2, 1, 2, 1}},
      {"a:1 b:1 a:2 c:1 a:1", {1, 2, 1, 2, 3}},
      {"a:1 b:1 a:damaged a:3", {1, 2, 1, 1}},
  };
  for (const auto& [log, depths] : cases) {
    EXPECT_EQ(Each(Import(LogOf(log)).log_rows, &LogRow::depth), depths) << log;
  }
}

TEST_F(LogTest, RowsBelongToTheRunsOfTheDepthsThatWereWorkedOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"a:1 b:1 c:1 a:2", "a:1:1 b:1:2 c:1:3 a:2:1"},
      {"a:1 a:2 b:1 a:3 c:1 a:2 b:1 a:3", "a:1:1 a:2:1 b:1:2 a:3:1 c:1:2 a:2:1 b:1:2 a:3:1"},
  };
  for (const auto& [without, with] : cases) {
    // Taken out before the next Import replaces the profile. The log with depths sets the runs
    // that the one without them must reach.
    const auto runs = Each(Import(LogOf(with)).log_rows, &LogRow::run_id);
    EXPECT_EQ(Each(Import(LogOf(without)).log_rows, &LogRow::run_id), runs) << without;
  }
}

TEST_F(LogTest, AnIndexedLogTakesItsNamesFromItsLists) {
  Write("app/a,b.prg", "x = 1\r\n");
  // The list is found whatever the case of its ending. Quotes keep the comma inside a name, and
  // the large number is kept as the source's id.
  Write("app/run.LOGIF", Crlf({"", "2000000000, \"a,b.fxp\" ,0", "3,other.vct"}));
  Write("app/run.logip", Crlf({"2000000000,70,\"owner\",\"main\",0,more", "3,5,,click"}));
  Write("app/run.logis", "1,1,1");
  // The fields are numbers here: the third is the method, the fourth the line, the fifth the
  // source and the last the depth. The junk line leaves no gap, so the row after it gets id 3.
  Import(Crlf({"0.5,9,70,1,2000000000,1", "1,9,5,4,3,2", "junk", "0.25,9,70,1,2000000000,1"}));

  EXPECT_THAT(Each(imported->log_rows,
                   [](const LogRow& r) { return Show(r.id, r.source_id, r.method_id, r.run_id); }),
              ElementsAre("1 2000000000 70 1", "2 3 5 3", "3 2000000000 70 1"));
  EXPECT_THAT(Each(imported->sources, [](const profile::Source& s) { return s.path.text(); }),
              ElementsAre("a,b.prg", "other.vcx"));
  EXPECT_THAT(
      Each(imported->source_lines,
           [](const profile::SourceLine& l) { return Show(l.method_id, l.hits, l.seconds); }),
      ElementsAre("70 2 0.75"));
  EXPECT_THAT(services.log.text(), HasSubstr("Damaged lines"));
}

TEST_F(LogTest, AnIndexedLogTellsTheDamagedLinesOfItsListsAndTheRowsThatTheyLack) {
  // Two lines count as damaged, the one without a comma and the one with id 0; the blank line does
  // not.
  Write("app/run.logif",
        Crlf({"1,\"c:\\app\\main.fxp\"", "broken line without comma", "", "0,a.prg"}));
  Write("app/run.logip", Crlf({"1,1,,main", "1,2,,calc", "1,x,,bad"}));
  // Row 2 has an unlisted method, row 3 an unlisted source and row 4 both. Row 4 counts once,
  // which makes the 3 told below. All four are kept and none is called damaged.
  Import(Crlf({"1,,1,1,1,1", "1,,3,1,1,2", "1,,2,2,2,2", "1,,2,3,2,2"}));
  EXPECT_EQ(imported->log_rows.size(), 4);
  const std::string told = services.log.text();
  EXPECT_THAT(told, HasSubstr("Damaged lines in " + In("app/run.logif").native() +
                              ": 2, the first at row 2. All other lines"));
  EXPECT_THAT(told, HasSubstr("Damaged lines in " + In("app/run.logip").native() +
                              ": 1, the first at row 3. All other lines"));
  EXPECT_THAT(told,
              HasSubstr("Rows of " + In("app/run.log").native() + " with a source that " +
                        In("app/run.logif").native() + " does not list, or a method that " +
                        In("app/run.logip").native() + " does not list: 3, the first at row 2."));
  EXPECT_THAT(told, Not(HasSubstr("Damaged lines in " + In("app/run.log").native() + ":")));
}

TEST_F(LogTest, ALogWhoseLinesAllFailClaimsNoOtherLineAndSaysHowItWasRead) {
  // Empty lists are enough to have the log read as an indexed one, where the names a and b are no
  // valid numbers and so both lines fail.
  Write("app/run.logif", "");
  Write("app/run.logip", "");
  Import(LogOf("a:1:1 b:1:2"));
  EXPECT_EQ(imported->log_rows.size(), 0);
  EXPECT_THAT(services.log.text(),
              HasSubstr("All the lines of " + In("app/run.log").native() +
                        " are damaged: 2. The log was read as an indexed one, since " +
                        In("app/run.logif").native() + " and " + In("app/run.logip").native() +
                        " lie beside it"));
  EXPECT_THAT(services.log.text(), Not(HasSubstr("All other lines")));
}

TEST_F(LogTest, WhatCannotBeImportedIsRefusedByName) {
  ExpectRefusal(In("none.log"), "none.log", "does not exist");
  ExpectRefusal(Write("letter.txt", "Dear reader,\nthis, sadly, is, no, log, at, all\n"),
                "letter.txt", "not a coverage log");
  // A single list is not taken for a plain log: the import stops and names the list that is
  // missing.
  Write("half.logip", "");
  ExpectRefusal(Write("half.log", LogOf("a:1:1")), "half.logif", "missing");
  Write("other.logif", "");
  ExpectRefusal(Write("other.log", LogOf("a:1:1")), "other.logip", "missing");
  // A file with a hole, which claims more rows than any disk can take.
  std::filesystem::resize_file(Write("huge.log", "1,,a,1,a,1\n"), 1ULL << 42);
  ExpectRefusal(In("huge.log"), "quorvel-", "not enough free space");
}

TEST_F(LogTest, AFullDiskIsAFailureAtWhateverStep) {
  const Path log = Write("run.log", test::LongLog(2000));
  const Path wide_log = Write("wide.log", LogOf("a:1:1 b:1:2"));
  const std::tuple<const Path&, size_t, const char*> cases[] = {
      {log, 10, "ZOL.LST"}, {log, 100'000, "XXT100.DBF"}, {wide_log, 4000, "XXT200.CDX"}};
  for (const auto& [file, limit, victim] : cases) {
    // The limit holds for one turn of the loop and is lifted before the next. The logs are written
    // beforehand, since it would stop them as well. Each limit makes a different working file the
    // first that cannot grow.
    const test::FileSizeLimit full(limit);
    ExpectRefusal(file, victim, "No profile could be made from " + file.native());
  }
  EXPECT_THAT(services.log.text(), HasSubstr("of XXT200.DBF could not be built"));
}

TEST_F(LogTest, ACancelledImportSucceedsWithTheRowsSoFar) {
  CancelHalfway(Text::XXF000_valDtl_WorkData);
  Import(test::LongLog(3000));
  EXPECT_THAT(imported->log_rows.size(), AllOf(testing::Ge(4500), testing::Lt(5000)));
  // Even the rows of a cancelled import must have been given their runs, so the profile can be
  // used.
  EXPECT_THAT(Each(imported->log_rows, &LogRow::run_id), testing::Each(testing::Gt(0)));
  EXPECT_EQ(user.questions, 1);
  // The working files belong to the profile and may go only when it is let go.
  imported.reset();
  EXPECT_THAT(WorkingFiles(), IsEmpty());
}

}  // namespace
}  // namespace zol::import
