/*
 * Makes empty values, reads dates from text and writes any value as text. Reading and writing use
 * different forms: `ParseDate` takes 2020-12-31, while `ToText` gives 31.12.2020, so the output of
 * one is no input for the other.
 */
#include "filter/value.h"

#include <QString>

namespace zol::filter {
namespace {

std::string DateText(Date date) {
  if (!date) return "";
  const std::chrono::year_month_day parts(*date);
  return QString::asprintf("%02u.%02u.%04d", unsigned{parts.day()}, unsigned{parts.month()},
                           int{parts.year()})
      .toStdString();
}

std::string DateTimeText(DateTime moment) {
  if (!moment) return "";
  // Rounding down finds the midnight before the moment even ahead of 1970, where a cast would
  // round towards zero and leave negative seconds. The rest is 0 to 86399, and 86399 gives
  // 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(*moment);
  const auto seconds = static_cast<int>((*moment - day).count());
  return DateText(day) +
         QString::asprintf(" %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60)
             .toStdString();
}

}  // namespace

Value EmptyValue(Type type) {
  switch (type) {
    case Type::Character:
      return std::string();
    case Type::Numeric:
      return 0.0;
    case Type::Logical:
      return false;
    case Type::Date:
      // An empty date and an empty date-time are different alternatives, so `TypeOf` still tells
      // them apart.
      return Date();
    case Type::DateTime:
      return DateTime();
  }
  return {};
}

std::optional<Value> ParseDate(std::string_view text) {
  using namespace std::chrono;
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != 10 && text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every digit counts as '0' here. Once the loop is through, `pair` can subtract '0' without
    // looking at the characters again.
    if ((text[i] >= '0' && text[i] <= '9' ? '0' : text[i]) != kShape[i]) return std::nullopt;
  }
  const auto pair = [&](std::size_t at) { return (text[at] - '0') * 10 + text[at + 1] - '0'; };
  const year_month_day date = year(pair(0) * 100 + pair(2)) / pair(5) / pair(8);
  // The calendar type itself accepts the year 0, so that is refused separately. 2021-02-29 fails
  // at `ok`.
  if (!date.ok() || date.year() < year(1)) return std::nullopt;
  if (text.size() == 10) return Value(Date(date));
  if (pair(11) > 23 || pair(14) > 59 || pair(17) > 59) return std::nullopt;
  return Value(DateTime(sys_days(date) + hours(pair(11)) + minutes(pair(14)) + seconds(pair(17))));
}

std::string ToText(const Value& value) {
  switch (TypeOf(value)) {
    case Type::Character:
      return std::get<std::string>(value);
    case Type::Numeric:
      // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 gives 0.3.
      return QString::number(std::get<double>(value), 'g', 15).toStdString();
    case Type::Logical:
      return std::get<bool>(value) ? ".T." : ".F.";
    case Type::Date:
      return DateText(std::get<Date>(value));
    case Type::DateTime:
      return DateTimeText(std::get<DateTime>(value));
  }
  return {};
}

}  // namespace zol::filter
