/*
 * Imports logs in several forms, writes them back with CreateLog or CreateLogEx and compares the
 * text byte for byte. WrittenBack does the round trip through out.log, and the profile it imported
 * stays in imported for later checks. The last tests break off the writing by a full disk, a
 * cancel or a kill, and look at what out.log then holds.
 */
#include "profilefiles/write_log.h"

#include <csignal>

#include "support/log_builder.h"

namespace zol::profilefiles {
namespace {

using test::Crlf;
using test::Strings;
using testing::ElementsAre;
using testing::HasSubstr;

class WriteLogTest : public test::WithImport {
 protected:
  // Overwrites out.log and replaces imported at each call, so a check of the profile belongs right
  // after the call that imported it.
  std::string WrittenBack(std::string_view log) {
    EXPECT_TRUE(CreateLog(Import(log), In("out.log"), services));
    return Read("out.log");
  }
};

TEST_F(WriteLogTest, EveryFormOfALogIsWrittenBackTheSame) {
  Write("app/Main.PRG", Crlf({"* demo", "x = Calc(1)", "x = Calc(2)", "", "PROCEDURE Calc",
                              "LPARAMETERS n", "RETURN n + ;", "1", "ENDPROC"}));
  const std::tuple<std::string, int, std::string, std::string> rows[] = {
      {"0.5", 1, "2", "1"}, {"0.1", 2, "6", "3"}, {"0.2", 2, "8", "3"},
      {"0.4", 1, "3", "1"}, {"0.1", 2, "6", "4"}, {"0.2", 2, "8", "4"}};
  std::string plain, without_depths, indexed, expected;
  for (const auto& [seconds, method, line, run] : rows) {
    const std::string id = std::to_string(method);  // Which is its depth too.
    const std::string names = (method == 1 ? ",,main," : ",,calc,") + line + ",c:\\app\\main.";
    plain += seconds + names + "fxp," + id + "\r\n";
    without_depths += seconds + names + "fxp\r\n";
    indexed += seconds + ",," + id + "," + line + ",1," + id + "\r\n";
    // The line break stands before each row, so a written log starts with an empty line and ends
    // without a break. Times get six decimals, 0.5 becoming 0.500000, and fxp becomes prg.
    expected += "\r\n" + seconds + "00000" + names + "prg," + id + "," + run;
  }

  EXPECT_EQ(WrittenBack(plain), expected);
  const auto line_8 =
      imported->tags.at(profile::TagId::LinesByMethod).Seek(tables::IntegerKey(2, 8));
  const profile::SourceLine line = imported->source_lines[line_8.value()];
  EXPECT_EQ(test::Show(line.text, line.hits, line.seconds), "1 2 0.4");

  // The written form must be a fixed point: read again, it yields itself.
  EXPECT_EQ(WrittenBack(expected), expected);
  EXPECT_EQ(WrittenBack(without_depths), expected);
  Write("app/run.logif", "1,\"c:\\app\\main.fxp\",0");
  Write("app/run.logip", Crlf({"1,1,,main", "1,2,,calc"}));
  Write("app/run.logis", "1,1,1");
  EXPECT_EQ(WrittenBack(indexed), expected);
  EXPECT_EQ(WrittenBack("1,,7,5,8,1"), "\r\n1.000000,,,5,,1,1") << "ids that the lists lack";
  EXPECT_EQ(WrittenBack(""), "");
}

TEST_F(WriteLogTest, TheExtendedLogEndsWithTheLineOrTheWholeStatement) {
  Write("app/main.prg", test::Crlf({"  y = 1  ", "x = a(1, ;", "  2, ;", "  3)"}));
  Import(test::LogOf("main:4:1 main:3:1 main:1:1 main:9:1"));
  ASSERT_TRUE(CreateLogEx(*imported, In("out.log"), services));
  const auto row = [](const std::string& line, const std::string& text) {
    return "1.000000,,main," + line + ",c:\\app\\main.prg,1,1," + text;
  };
  EXPECT_EQ(Read("out.log"), test::Crlf({row("4", "x = a(1, ; 2, ; 3)"), row("3", "  2, ;"),
                                         row("1", "  y = 1"), row("9", "")}));
}

TEST_F(WriteLogTest, ACancelledLogHasWholeLinesAndAFailedOneReplacesNothing) {
  const std::string whole = WrittenBack(test::LongLog(10'000));
  {
    // One byte short, so the failure comes at the very end of the writing.
    const test::FileSizeLimit full(whole.size() - 1);
    EXPECT_FALSE(CreateLog(*imported, In("out.log"), services));
  }
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("out.log could not be written")));
  EXPECT_TRUE(Read("out.log") == whole);

  CancelHalfway(Text::XXLog_valCreateLogFile);
  EXPECT_TRUE(CreateLog(*imported, In("out.log"), services));
  EXPECT_GT(Read("out.log").size(), whole.size() / 3);
  // The break added here proves that the cut fell between two rows. A cancelled log counts as a
  // success and does replace the earlier one.
  EXPECT_TRUE(whole.starts_with(Read("out.log") + "\r\n"));
}

TEST_F(WriteLogTest, AKilledLogLeavesTheEarlierOne) {
  const std::string earlier = WrittenBack(test::LogOf("a:1:1"));
  Import(test::LongLog(10'000));
  for (const auto write : {CreateLog, CreateLogEx}) {
    const auto die_halfway = [&] {
      user.on_status = [&, text = services.texts.ReadString(Text::XXLog_valCreateLogFile)] {
        // Other work may report 50 percent as well, so the text must be that of the log's own
        // progress.
        if (user.status.text.starts_with(text) && user.status.percent >= 50) std::raise(SIGKILL);
      };
      write(*imported, In("out.log"), services);
    };
    EXPECT_EXIT(die_halfway(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Read("out.log"), earlier);
    // Nothing else may be left in the folder, such as a half-written temporary file.
    EXPECT_EQ(List(""),
              Strings({"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "app", "out.log"}));
  }
}

}  // namespace
}  // namespace zol::profilefiles
