/*
 * Implements the operators and functions of the expression language as rows of one table, which
 * Functions hands out. A row gives a name, a letter for the type of each argument, the letter of
 * the result and the code to run. The code reads its arguments without checking them, so it
 * depends on being called with values that fit the row. Results stay finite and inside the
 * calendar: what would overflow becomes 0 or an empty date. UpperCase and ReduceAccents also serve
 * the filter translator, so typed texts and evaluated columns are changed alike.
 */
#include "filter/functions.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/strings.h"

namespace zol::filter {
namespace {

namespace chrono = std::chrono;
using platform::FormatFixed;

/// No function makes a longer text out of a number.
constexpr int kMaxWidth = 65535;
constexpr int kMaxDecimals = 18;
constexpr double kSecondsPerDay = 86400;

// std::get throws when the value holds another type, so the letters of a table row must agree with
// the accessors that its code uses.
const std::string& Text(const Value& value) { return std::get<std::string>(value); }
double Number(const Value& value) { return std::get<double>(value); }
bool Truth(const Value& value) { return std::get<bool>(value); }
QString Wide(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }
QString WideText(const Value& value) { return Wide(Text(value)); }
// Infinity and NaN become 0, so 1e308 * 10 gives 0.
Value Finite(double number) { return std::isfinite(number) ? number : 0.0; }

int Whole(const Value& value, int low = 0, int high = kMaxWidth) {
  const double number = Number(value);
  // The limits are compared as doubles because converting an out-of-range double to int is
  // undefined. With the default limits -3 gives 0, 2.9 gives 2 and 1e9 gives 65535; NaN fails both
  // tests and gives the lower limit.
  return number >= high ? high : number > low ? static_cast<int>(number) : low;
}

int Compare(const Value& a, const Value& b) {
  if (TypeOf(a) != Type::Character) return a < b ? -1 : b < a ? 1 : 0;
  std::string left = Text(a);
  // The left text is cut or padded with blanks to the length of the right one, so the order of the
  // arguments matters: 'abcd' against 'abc' is equal, while 'abc' against 'abcd' compares as 'abc
  // ' and is less. Both values must have the same type.
  left.resize(Text(b).size(), ' ');
  return left.compare(Text(b));
}

Value Like(Arguments a) {
  const QString pattern = WideText(a[0]);
  const QString text = WideText(a[1]);
  // Only the latest star is ever retried, so that no pattern takes exponential time.
  qsizetype p = 0, t = 0, after_star = -1, retry = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      after_star = ++p;
      retry = t;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (after_star >= 0) {
      // Lets the latest star swallow one more character and starts again behind it. With "a*bc"
      // and "abxbc", the first b matches but c meets x; the star then takes "b" and "x", and "bc"
      // matches the rest.
      p = after_star;
      t = ++retry;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The pattern must cover the whole text, unlike in Compare; stars left over may stand for
  // nothing.
  return p == pattern.size();
}

Value Empty(Arguments a) {
  if (TypeOf(a[0]) != Type::Character) return a[0] == EmptyValue(TypeOf(a[0]));
  // A text of white space alone counts as empty.
  return platform::Trim(Text(a[0]), platform::kWhiteSpace).empty();
}

/// Moves a date by days or a date-time by seconds.
template <class Moment>
Value Shift(const Value& value, double units) {
  using Point = typename Moment::value_type;
  constexpr Point kFirst = chrono::sys_days(chrono::year(1) / 1 / 1);
  constexpr Point kEnd = chrono::sys_days(chrono::year(10000) / 1 / 1);
  const Moment& from = std::get<Moment>(value);
  // The limit is the length of the whole calendar, in days or seconds. Testing it first keeps
  // llround and the addition from overflowing, and the negated comparison also turns NaN away.
  if (!from || !(std::abs(units) < static_cast<double>((kEnd - kFirst).count()))) return Moment();
  // Fractions are rounded, halves away from zero: a date plus 1.5 moves by two days.
  const Point to = *from + typename Point::duration(std::llround(units));
  return to >= kFirst && to < kEnd ? Moment(to) : Moment();
}

template <class Moment>
Value Distance(Arguments a) {
  const Moment &to = std::get<Moment>(a[0]), &from = std::get<Moment>(a[1]);
  // Days between dates, seconds between date-times, and 0 if either is empty.
  return to && from ? static_cast<double>((*to - *from).count()) : 0.0;
}

template <class Moment>
Value GoMonth(Arguments a) {
  const Moment& from = std::get<Moment>(a[0]);
  if (!from) return Moment();
  const auto day = chrono::floor<chrono::days>(*from);
  // The clamp of 10000 years either way keeps the year within what chrono::year can hold; a result
  // outside the calendar is turned into an empty date by Shift.
  auto to = chrono::year_month_day(day) + chrono::months(Whole(a[1], -120000, 120000));
  // January 31 plus one month would be February 31, so the last day of February is taken.
  if (!to.ok()) to = to.year() / to.month() / chrono::last;
  const auto days = static_cast<double>((chrono::sys_days(to) - day).count());
  // Moving by whole days from the original value keeps the time of day of a date-time.
  return Shift<Moment>(a[0], std::is_same_v<Moment, Date> ? days : days * kSecondsPerDay);
}

double Round(double number, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Numbers too large for the scaling are returned unchanged. Adding 0.0 turns a negative zero
  // into a plain one, so that -0.4 rounded to no decimals does not print as "-0". Negative
  // decimals round before the point: 1234 with -2 gives 1200.
  return std::abs(number * scale) < 1e15 ? std::round(number * scale) / scale + 0.0 : number;
}

/// Right-aligned. Decimals give way to the whole part; where that does not fit either, stars.
Value Str(Arguments a) {
  const std::size_t width = a.size() > 1 ? Whole(a[1]) : 10;
  // Each try rounds the original number anew. For 123.456 with width 5 and 2 decimals, "123.46" is
  // too long and "123.5" fits; 12345 with width 3 ends as "***".
  for (int decimals = a.size() > 2 ? Whole(a[2], 0, kMaxDecimals) : 0; decimals >= 0; --decimals) {
    const std::string text = FormatFixed(Round(Number(a[0]), decimals), decimals);
    if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
  }
  return std::string(width, '*');
}

/// Knows digit pictures such as "999,999.99", and the codes @L (zeros), @Z (blank zero), @T (trim).
Value Transform(Arguments a) {
  std::string_view picture = Text(a[1]);
  std::string codes;
  if (picture.starts_with('@')) {
    codes = platform::ToUpper(picture.substr(0, picture.find(' ')));
    // Drops the codes and the blank behind them: "@L 999" leaves "999". The minimum covers a
    // picture of codes alone.
    picture.remove_prefix(std::min(picture.size(), codes.size() + 1));
  }
  const auto has = [&](std::string_view code) { return platform::Contains(codes, code); };
  const auto finish = [&](std::string_view text) {
    return std::string(has("T") ? platform::Trim(text) : text);
  };
  if (TypeOf(a[0]) != Type::Numeric) return finish(ToText(a[0]));
  if (has("Z") && Number(a[0]) == 0) return finish(std::string(picture.size(), ' '));
  if (picture.empty()) return ToText(a[0]);

  const auto is_place = [](char c) { return c == '9' || c == '#'; };
  const std::size_t point = std::min(picture.find('.'), picture.size());
  const auto decimals = static_cast<int>(std::min<std::ptrdiff_t>(
      std::count_if(picture.begin() + point, picture.end(), is_place), kMaxDecimals));
  std::string digits = FormatFixed(Round(Number(a[0]), decimals), decimals);
  // The picture supplies the point, so the digits are laid into its places without one.
  std::erase(digits, '.');
  std::string text(picture);
  // A negative number is filled with blanks, since zeros would end up in front of its minus sign.
  const char fill = has("L") && Number(a[0]) >= 0 ? '0' : ' ';
  // Fills the places from the right. 1234.5 in "999,999.99" has the digits "123450" and gives "
  // 1,234.50". A comma with no digits left of it turns into fill, or takes the minus sign: -123
  // gives "   -123.00". Digits that find no place turn the whole result into stars.
  for (auto place = text.rbegin(); place != text.rend(); ++place) {
    if (*place == ',' && digits.empty()) {
      *place = fill;
    } else if (is_place(*place) || (*place == ',' && digits == "-")) {
      *place = digits.empty() ? fill : digits.back();
      if (!digits.empty()) digits.pop_back();
    }
  }
  return digits.empty() ? finish(text) : std::string(text.size(), '*');
}

template <bool kLeft>
Value Pad(Arguments a) {
  const QString text = Wide(ToText(a[0]));
  // Only the first character of the fill text counts. The appended blank makes sure that there is
  // one to take.
  const QChar fill = a.size() > 2 && !Text(a[2]).empty() ? WideText(a[2]).append(u' ')[0] : u' ';
  // A text longer than the width is cut at its end in both directions, so padding 'abcdef' to 3
  // gives 'abc' even on the left.
  return (kLeft ? text.rightJustified(Whole(a[1]), fill, true)
                : text.leftJustified(Whole(a[1]), fill, true))
      .toStdString();
}

Value Substring(Arguments a) {
  // Positions count from 1, and Whole turns a negative start into 0, so both give an empty text.
  // Without a length, -1 asks mid for the rest.
  if (Whole(a[1]) == 0) return std::string();
  return WideText(a[0]).mid(Whole(a[1]) - 1, a.size() > 2 ? Whole(a[2]) : -1).toStdString();
}

Value Val(Arguments a) {
  // from_chars accepts neither leading blanks nor a plus sign. It reads as far as the number goes,
  // so "12abc" gives 12, and it leaves the 0 in place when there is no number or it is out of
  // range.
  const std::string_view text = platform::TrimLeft(Text(a[0]), " +");
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return Finite(number);
}

Value Modulo(Arguments a) {
  if (Number(a[1]) == 0) return 0.0;
  // Rounding the quotient down gives the result the sign of the divisor: -7 % 3 is -7 - 3 * -3 =
  // 2, where std::fmod would give -1.
  return Finite(Number(a[0]) - Number(a[1]) * std::floor(Number(a[0]) / Number(a[1])));
}

Value TrimEnd(Arguments a) { return std::string(platform::TrimRight(Text(a[0]), " ")); }
Value AsText(Arguments a) { return ToText(a[0]); }
Value First(Arguments a) { return a[0]; }

// The lambda captures nothing, so it can stand in the table beside plain functions. The explicit
// return type lets results such as bool or double convert to Value.
#define ZOL_GIVES(result) [](Arguments a) -> Value { return result; }
// A name has one row for each list of argument types it takes, so "-" appears as a sign, a
// subtraction, a shift and a distance. The letters are L logical, N numeric, C character, D date,
// T date-time and X for any type. A date shift takes the date first; there is no row for a number
// plus a date. The result letter must match what the code returns.
constexpr Function kFunctions[] = {
    {"OR", "LL", 'L', ZOL_GIVES(Truth(a[0]) || Truth(a[1]))},
    {"AND", "LL", 'L', ZOL_GIVES(Truth(a[0]) && Truth(a[1]))},
    {"NOT", "L", 'L', ZOL_GIVES(!Truth(a[0]))},
    {"==", "XX", 'L', ZOL_GIVES(a[0] == a[1])},
    {"=", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) == 0)},
    {"<>", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) != 0)},
    {"<", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) < 0)},
    {"<=", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) <= 0)},
    {">", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) > 0)},
    {">=", "XX", 'L', ZOL_GIVES(Compare(a[0], a[1]) >= 0)},
    {"$", "CC", 'L', ZOL_GIVES(!Text(a[0]).empty() && platform::Contains(Text(a[1]), Text(a[0])))},
    {"+", "N", 'N', First},
    {"+", "NN", 'N', ZOL_GIVES(Finite(Number(a[0]) + Number(a[1])))},
    {"+", "CC", 'C', ZOL_GIVES(Text(a[0]) + Text(a[1]))},
    {"+", "DN", 'D', ZOL_GIVES(Shift<Date>(a[0], Number(a[1])))},
    {"+", "TN", 'T', ZOL_GIVES(Shift<DateTime>(a[0], Number(a[1])))},
    {"-", "N", 'N', ZOL_GIVES(0.0 - Number(a[0]))},
    {"-", "NN", 'N', ZOL_GIVES(Finite(Number(a[0]) - Number(a[1])))},
    {"-", "DN", 'D', ZOL_GIVES(Shift<Date>(a[0], -Number(a[1])))},
    {"-", "TN", 'T', ZOL_GIVES(Shift<DateTime>(a[0], -Number(a[1])))},
    {"-", "DD", 'N', Distance<Date>},
    {"-", "TT", 'N', Distance<DateTime>},
    {"*", "NN", 'N', ZOL_GIVES(Finite(Number(a[0]) * Number(a[1])))},
    {"/", "NN", 'N', ZOL_GIVES(Finite(Number(a[1]) == 0 ? 0 : Number(a[0]) / Number(a[1])))},
    {"%", "NN", 'N', Modulo},
    {"ABS", "N", 'N', ZOL_GIVES(std::abs(Number(a[0])))},
    {"ALLTRIM", "C", 'C', ZOL_GIVES(std::string(platform::Trim(Text(a[0]), " ")))},
    {"BETWEEN", "XXX", 'L', ZOL_GIVES(Compare(a[0], a[1]) >= 0 && Compare(a[0], a[2]) <= 0)},
    {"CHR", "N", 'C', ZOL_GIVES(QString(QChar(Whole(a[0], 0, 255))).toStdString())},
    {"DTOC", "D", 'C', AsText},
    {"DTOC", "T", 'C', ZOL_GIVES(ToText(a[0]).substr(0, 10))},
    {"EMPTY", "X", 'L', Empty},
    {"GOMONTH", "DN", 'D', GoMonth<Date>},
    {"GOMONTH", "TN", 'T', GoMonth<DateTime>},
    {"IIF", "LXX", 'X', ZOL_GIVES(a[Truth(a[0]) ? 1 : 2])},
    {"INT", "N", 'N', ZOL_GIVES(std::trunc(Number(a[0])) + 0.0)},
    {"LEFT", "CN", 'C', ZOL_GIVES(WideText(a[0]).left(Whole(a[1])).toStdString())},
    {"LEN", "C", 'N', ZOL_GIVES(static_cast<double>(WideText(a[0]).size()))},
    {"LIKE", "CC", 'L', Like},
    {"LOWER", "C", 'C', ZOL_GIVES(WideText(a[0]).toLower().toStdString())},
    {"LTRIM", "C", 'C', ZOL_GIVES(std::string(platform::TrimLeft(Text(a[0]), " ")))},
    {"MAX", "XX", 'X', ZOL_GIVES(std::max(a[0], a[1]))},
    {"MIN", "XX", 'X', ZOL_GIVES(std::min(a[0], a[1]))},
    {"NVL", "XX", 'X', First},  // No value is null.
    {"PADL", "XN", 'C', Pad<true>},
    {"PADL", "XNC", 'C', Pad<true>},
    {"PADR", "XN", 'C', Pad<false>},
    {"PADR", "XNC", 'C', Pad<false>},
    {"RIGHT", "CN", 'C', ZOL_GIVES(WideText(a[0]).right(Whole(a[1])).toStdString())},
    {"ROUND", "NN", 'N', ZOL_GIVES(Round(Number(a[0]), Whole(a[1], -kMaxDecimals, kMaxDecimals)))},
    {"RTRIM", "C", 'C', TrimEnd},
    {"SPACE", "N", 'C', ZOL_GIVES(std::string(Whole(a[0]), ' '))},
    {"STR", "N", 'C', Str},
    {"STR", "NN", 'C', Str},
    {"STR", "NNN", 'C', Str},
    // Texts are UTF-8 already, and a code page is named only to shed the accents.
    {"STRCONV", "CN", 'C', First},
    {"STRCONV", "CNNN", 'C', ZOL_GIVES(ReduceAccents(Text(a[0])))},
    {"SUBSTR", "CN", 'C', Substring},
    {"SUBSTR", "CNN", 'C', Substring},
    {"TRANSFORM", "X", 'C', AsText},
    {"TRANSFORM", "XC", 'C', Transform},
    {"TRIM", "C", 'C', TrimEnd},
    {"TTOC", "T", 'C', AsText},
    {"UPPER", "C", 'C', ZOL_GIVES(UpperCase(Text(a[0])))},
    {"VAL", "C", 'N', Val},
};
#undef ZOL_GIVES

}  // namespace

std::span<const Function> Functions() { return kFunctions; }

// Going through QString covers letters outside ASCII. The result may be longer than the text, as
// 'ß' becomes 'SS'.
std::string UpperCase(std::string_view text) { return Wide(text).toUpper().toStdString(); }

std::string ReduceAccents(std::string_view text) {
  // Unicode does not decompose the letters with a stroke.
  constexpr std::u16string_view kStroked = u"ŁłĐđØø";
  // Matches kStroked position by position, so both must be extended together.
  constexpr std::u16string_view kPlain = u"LlDdOo";
  QString letters = Wide(text);
  for (QChar& letter : letters) {
    if (const auto at = kStroked.find(letter.unicode()); at != kStroked.npos) letter = kPlain[at];
    // A letter may carry several marks, so it is decomposed until none is left: 'ǖ' becomes 'ü'
    // and then 'u'. The script test leaves other alphabets alone, such as the Cyrillic 'й', which
    // would otherwise turn into 'и'.
    while (letter.script() == QChar::Script_Latin &&
           letter.decompositionTag() == QChar::Canonical) {
      letter = letter.decomposition().at(0);
    }
  }
  return letters.toStdString();
}

}  // namespace zol::filter
