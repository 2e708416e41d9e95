/*
 * Compiles expressions over three fixed columns, evaluates them on one fixed row and compares the
 * results as text. Show carries a case through these steps and gives "refused" where nothing could
 * be compiled, so valid and malformed input are checked alike.
 */
#include "filter/expression.h"

#include <gtest/gtest.h>

namespace zol::filter {
namespace {

std::string Show(const std::string& text) {
  const Column columns[] = {{"name", Type::Character}, {"t.n", Type::Numeric}, {"d", Type::Date}};
  // The row is one value short: column d has none and counts as empty, so
  // IIF(EMPTY(d),LEN(name),0) gives LEN(name). That is 6, counted in characters and not in the 8
  // bytes of UTF-8.
  const Value row[] = {std::string(" Žluť "), 1234.5};
  const auto expression = Expression::Compile(text, columns);
  if (!expression) return "refused";
  const Value value = expression->Evaluate(row);
  // The type promised at compile time must be the type that evaluation delivers.
  EXPECT_EQ(TypeOf(value), expression->type()) << text;
  return ToText(value);
}

TEST(Expression, Evaluates) {
  const std::pair<const char*, const char*> cases[] = {
      {"1+2*3-8/2/2", "5"},
      {"-T.N*2", "-2469"},
      {"1/0", "0"},
      {"-1%3", "2"},
      {"not 1>2 and .f. or !.t.", ".F."},
      {"'abcd'='abc'", ".T."},
      {"'abcd'=='abc'", ".F."},
      {"UPPER(alltrim(name))+\"'\"", "ŽLUŤ'"},
      {"SUBSTR(name,2,2)+PADL(7,3,'0')", "Žl007"},
      {"IIF(EMPTY(d),LEN(name),0)", "6"},
      {"LIKE('*l?ť*',name)", ".T."},
      {"STR(t.n,8,2)+STR(t.n,4,2)+STR(t.n,3)", " 1234.501235***"},
      {"TRANSFORM(t.n,'999,999.99')", "  1,234.50"},
      {"TRANSFORM(7,'@L 999')", "007"},
      {"TRANSFORM(t.n,'99')", "**"},
      {"GOMONTH({^2020-03-31},-1)", "29.02.2020"},
      {"{^2020-12-31 23:59:59}+1", "01.01.2021 00:00:00"},
      {"{^2020-12-31}+1e300", ""},
      {"LEN(SPACE(1e300))", "65535"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Show(text), shown) << text;
}

TEST(Expression, RefusesWhatIsMalformedIllTypedUnknownOrTooDeep) {
  for (const char* text : {"", "1+", "(1", "1 2", "'a", "name+1", "IIF(.T.,1,'a')", "other",
                           "&name", "FILETOSTR('x')", "STR()", "{^2021-02-29}", "1e999", "."}) {
    EXPECT_EQ(Show(text), "refused") << text;
  }
  // Nesting this deep would exhaust the stack of a parser that recursed without a limit.
  for (const char* piece : {"(", "-", "!", "ABS(", "1+"}) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += piece;
    EXPECT_EQ(Show(text + "1"), "refused") << piece;
  }
}

}  // namespace
}  // namespace zol::filter
