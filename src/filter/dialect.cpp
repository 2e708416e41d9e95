/*
 * Holds a fixed table of the text forms in which each database writes literals, comparisons and
 * date shifts, and finds an entry by its code. The entries are constants that live as long as the
 * program, so the references and pointers handed out stay valid.
 */
#include "filter/dialect.h"

namespace zol::filter {
namespace {

using Literal = Dialect::Literal;

// Each literal pairs its form with its base value: a text is put between quotes, and a single
// blank stands for the empty one.
constexpr Literal kText{"'%1'", "' '"};
constexpr Literal kNumber{"%1", "0"};

// The order is that of `Type`: text, number, logical, date, date-time. Only the last two differ
// between the SQL entries, so they alone are passed in.
constexpr std::array<Literal, 5> SqlLiterals(Literal date, Literal date_time) {
  return {kText, kNumber, Literal{"%1", "0=0"}, date, date_time};
}

// The braces are ODBC escapes, which the driver turns into the database's own syntax.
constexpr auto kOdbcLiterals =
    SqlLiterals({"{d '%1'}", "{d '1793-01-01'}"}, {"{ts '%1'}", "{ts '1793-01-01 00:00:00'}"});

// The first entry has to stay first, since `FoxProDialect` returns it by position. Fields that an
// entry leaves out take the defaults of `Dialect`, so one without `like` uses "%1 LIKE %2". In the
// shifts %2 is the sign and %3 the amount: two quarters back in the first entry become
// `GOMONTH(%1,-2*3)`, six months. Its `quote` ends the literal, adds a quote in double quotes and
// starts a new literal.
constexpr Dialect kDialects[] = {
    {
        .code = "VFP",
        .is_sql = false,
        .literals = {{kText, kNumber, {".%1.", ".F."}, {"{^%1}", "{..}"}, {"{^%1}", "{..::}"}}},
        .quote = "'+\"'\"+'",
        .wildcard = "*",
        .accent_form = "STRCONV(STRCONV(%1,9),11,1251,1)",
        .null_form = "NVL(%1,%2)",
        // A comparison with ' ' would hold for every indented line.
        .is_empty = "EMPTY(%1)",
        .is_not_empty = "NOT EMPTY(%1)",
        .between = "BETWEEN(%1,%2,%3)",
        .like = "LIKE(%2,%1)",
        // Days and weeks come as days, or as seconds for a date-time.
        .shifts = {"%1%2%3", "%1%2%3", "GOMONTH(%1,%2%3)", "GOMONTH(%1,%2%3*3)",
                   "GOMONTH(%1,%2%3*12)"},
    },
    {
        .code = "ACCESS",
        .literals = kOdbcLiterals,
        .wildcard = "*",
        .case_form = "{fn UPPER(%1)}",
        .null_form = "IIF(ISNULL(%1),%2,%1)",
        .shifts = {"dateadd('d',%2%3,%1)", "dateadd('ww',%2%3,%1)", "dateadd('m',%2%3,%1)",
                   "dateadd('q',%2%3,%1)", "dateadd('yyyy',%2%3,%1)"},
    },
    {
        .code = "ORACLE",
        .literals = kOdbcLiterals,
        .case_form = "{fn UPPER(%1)}",
        .accent_form = "CONVERT(%1,'us7ascii')",
        .null_form = "NVL(%1,%2)",
        .shifts = {"%1+NUMTODSINTERVAL(%2%3,'day')", "%1%2NUMTODSINTERVAL(7*%3,'day')",
                   "ADD_MONTHS(%1,%2%3)", "ADD_MONTHS(%1,%2%3*3)", "ADD_MONTHS(%1,%2%3*12)"},
    },
    {
        .code = "MSSQL",
        .literals = kOdbcLiterals,
        .case_form = "{fn UPPER(%1)}",
        .accent_form = "%1 COLLATE SQL_Latin1_General_Cp1251_CS_AS",
        .null_form = "ISNULL(%1,%2)",
        .shifts = {"DATEADD(day,%2%3,%1)", "DATEADD(week,%2%3,%1)", "DATEADD(month,%2%3,%1)",
                   "DATEADD(quarter,%2%3,%1)", "DATEADD(year,%2%3,%1)"},
    },
    {
        .code = "FIREBIRD",
        .literals = SqlLiterals(
            {"{fn CONVERT({d '%1'},SQL_DATE)}", "{fn CONVERT({d '1793-01-01'},SQL_DATE)}"},
            {"{fn CONVERT({ts '%1'},SQL_TIMESTAMP)}",
             "{fn CONVERT({ts '1793-01-01 00:00:00'},SQL_TIMESTAMP)}"}),
        .accent_form = "%1 COLLATE KOI8-RU",
        .shifts = {"DATEADD(DAY,%2%3,%1)", "DATEADD(DAY,%2%3*7,%1)", "DATEADD(MONTH,%2%3,%1)",
                   "DATEADD(MONTH,%2%3*3,%1)", "DATEADD(MONTH,%2%3*12,%1)"},
    },
    {
        .code = "MYSQL",
        .literals = SqlLiterals({"'%1'", "'1793-01-01'"}, {"'%1'", "'1793-01-01 00:00:00'"}),
        .backslash = "\\\\",
        .accent_form = "CAST(%1 AS CHAR CHARACTER SET utf8) COLLATE utf8_general_ci",
        .shifts = {"DATEADD(%1, INTERVAL ADD %2%3 DAY)", "DATEADD(%1, INTERVAL ADD %2%3 WEEK)",
                   "DATEADD(%1, INTERVAL ADD %2%3 MONTH)", "DATEADD(%1, INTERVAL ADD %2%3 QUARTER)",
                   "DATEADD(%1, INTERVAL ADD %2%3 YEAR)"},
    },
};

}  // namespace

const Dialect& FoxProDialect() { return kDialects[0]; }

// Codes are compared exactly, so "vfp" finds nothing and gives null.
const Dialect* FindDialect(std::string_view code) {
  for (const Dialect& dialect : kDialects) {
    if (dialect.code == code) return &dialect;
  }
  return nullptr;
}

}  // namespace zol::filter
