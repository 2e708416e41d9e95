/*
 * Compiles the filters that a user types for a column and checks them in three ways: by the lines
 * they match, by the condition they become in FoxPro or an SQL dialect, and by the error code
 * where they are refused. Translate returns condition and code as one string, so both fit the same
 * tables. The last test feeds in deep nesting and random text.
 */
#include "filter/filter.h"

#include <gtest/gtest.h>

#include <random>

namespace zol::filter {
namespace {

const Column kColumns[] = {{"C", Type::Character},
                           {"N", Type::Numeric},
                           {"L", Type::Logical},
                           {"D", Type::Date},
                           {"T", Type::DateTime}};

/// The condition, or the error code.
std::string Translate(std::string_view field, std::string_view source, Settings settings = {}) {
  // Set after the caller's settings arrive, so it holds for every case: a plain abc becomes
  // LIKE('abc*',C), a match on the beginning.
  settings.auto_add_asterisk = true;
  const auto result = Formalize(source, kColumns[*FindColumn(kColumns, field)], kColumns, settings);
  return result.condition.value_or(std::to_string(static_cast<int>(result.error.code)));
}

TEST(Filter, MarksLines) {
  const std::string lines[] = {"abc", "Ábcd", "  abc", "def", "", "x='a&b'"};
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "12"},   {"*ábc", "123"}, {"''", "5"},          {"<>''", "12346"}, {"<>abc", "3456"},
      {"a..d", "124"}, {"*'a&b'", "6"}, {"(abc|d)&*d", "24"}, {"", ""},
  };
  for (const auto& [source, expected] : cases) {
    const auto filter = CompileFilter(source, "C", kColumns);
    ASSERT_TRUE(filter.condition) << source;
    std::string marked;
    for (int i = 0; i < std::ssize(lines); ++i) {
      // Holds a value for C alone, the first column, which is the only one these filters use.
      const Value row[] = {lines[i]};
      if (filter.condition->Matches(row)) marked += std::to_string(i + 1);
    }
    EXPECT_EQ(marked, expected) << source;
  }
}

TEST(Filter, TranslatesToFoxPro) {
  // Units are turned into what the column counts in: 2T adds 14 to a date, 1Q is three months, and
  // 1D adds 86400 seconds to a DateTime. A comma can be the decimal sign, so >1,5 becomes N>1.5.
  const char* cases[][3] = {
      {"C", "(abc|def)", "(LIKE('abc*',C) OR LIKE('def*',C))"},
      {"C", "(abc)", "LIKE(('abc*'),C)"},
      {"C", "%1.", "LIKE('%1.*',C)"},
      {"N", "1..5|>1,5", "BETWEEN(N,1,5) OR N>1.5"},
      {"N", "-5|''", "N=-5 OR N=0"},
      {"N", "=(1+2)*[n]", "N=(1+2)*N"},
      {"L", "t|F|x", "L OR NOT L OR NOT L"},
      {"D", "01.01.2020..31/12/20", "BETWEEN(D,{^2020-01-01},{^2020-12-31})"},
      {"D", ">=01.01.2020-1Q", "D>=GOMONTH({^2020-01-01},-1*3)"},
      {"D", "2T+31122020", "D={^2020-12-31}+14"},
      {"T", "31.12.2020 23:59:59+1D", "T={^2020-12-31 23:59:59}+86400"},
      {"T", "311220235959", "T={^2020-12-31 23:59:59}"},
      {"N", "5..", "-2"},
      {"N", "..5", "-2"},
      {"N", "", "-2"},
      {"C", "abc=", "-2"},
      {"C", "a<b", "-2"},
      {"C", "a'b", "-2"},
      {"D", "1.12.2020", "-2"},
      {"D", "31.12.20201", "-2"},
      {"D", "31122020+3m", "-2"},
      {"N", "[C]", "-3"},
      {"N", "[x]", "-4"},
  };
  for (const auto& [field, source, out] : cases) EXPECT_EQ(Translate(field, source), out) << source;
  EXPECT_EQ(
      Translate("D", "12312020", {.is_nullable = true, .date_order = DateOrder::MonthDayYear}),
      "NVL(D,{..})={^2020-12-31}");
  // The placeholder in the message is replaced by the piece of the filter that failed.
  const FilterError error = CompileFilter("[x]", "N", kColumns).error;
  EXPECT_EQ(error.text_id(), 256);
  EXPECT_EQ(error.GetErrorMessage("No '%B_111%'."), "No '[x]'.");
}

TEST(Filter, TranslatesToSqlWithoutLettingTextEscape) {
  // Quotes are doubled, so the typed text stays inside its literal. For MYSQL a backslash is
  // doubled too, and doubled once more within LIKE, which has an escape of its own. In 1--2 a
  // blank goes between the signs, because -- would begin a comment.
  const char* cases[][4] = {
      {"ACCESS", "C", "a", "C LIKE 'a*'"},
      {"MSSQL", "C", "' OR 1=1 --'", "C LIKE ''' OR 1=1 --''%'"},
      {"MYSQL", "C", ">a\\|b\\", R"(C>'a\\' OR C LIKE 'b\\\\%')"},
      {"MSSQL", "N", "1--2..3", "N BETWEEN 1- -2 AND 3"},
      {"MSSQL", "N", "1/*2", "-2"},
      {"MSSQL", "N", "1;DROP TABLE t", "-1"},
      {"ORACLE", "C", "a'b", "-1"},
      {"ORACLE", "D", "311220+1Q", "D=ADD_MONTHS({d '2020-12-31'},+1*3)"},
      {"FIREBIRD", "D", "[D]-1Q", "D=DATEADD(MONTH,-1*3,D)"},
  };
  for (const auto& [code, field, source, out] : cases) {
    EXPECT_EQ(Translate(field, source, {.dialect = FindDialect(code)}), out) << source;
  }
  std::string sent;
  // Stands in for the database and turns the statement down. >5 translates well by itself, so the
  // -2 comes from this answer; the statement tries the condition with 0 in place of the field.
  const auto refuse = [&](const std::string& statement) {
    sent = statement;
    return false;
  };
  EXPECT_EQ(
      Translate("N", ">5", {.dialect = FindDialect("MSSQL"), .table = "t", .execute = refuse}),
      "-2");
  EXPECT_EQ(sent, "SELECT 1 FROM t WHERE 0>5");
}

TEST(Filter, SurvivesHostileText) {
  const std::string deep = std::string(2000, '(') + "1|2" + std::string(2000, ')');
  EXPECT_FALSE(CompileFilter(deep, "N", kColumns).condition);
  const char* pieces[] = {
      "(", ")",   "|", "&",    "=", "<",      "..",           "+",   "-", "*", "'", "\"",
      "[", "[N]", "1", "9e99", "M", "311220", "311220235959", "\xff"};
  // The fixed seed yields the same 20000 texts on each run, so a failure can be repeated. A text
  // has zero to six pieces, and the columns take turns.
  std::mt19937 random(1);
  for (int i = 0; i < 20000; ++i) {
    std::string source;
    for (auto count = random() % 7; count > 0; --count)
      source += pieces[random() % std::size(pieces)];
    const auto filter = CompileFilter(source, kColumns[i % 5].name, kColumns);
    if (!filter.condition) continue;
    // Whatever compiles must also evaluate on a row without values, and still give a logical
    // result.
    EXPECT_EQ(TypeOf(filter.condition->Evaluate({})), Type::Logical) << source;
  }
}

}  // namespace
}  // namespace zol::filter
