#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zol::filter {

/// The types of the expression language, in the order of the alternatives of `Value`.
enum class Type { Character, Numeric, Logical, Date, DateTime };

/// Without a value, a date is the empty date, which comes before every other.
using Date = std::optional<std::chrono::sys_days>;
/// A reading of the wall clock, without a time zone.
using DateTime = std::optional<std::chrono::sys_seconds>;

/// Character values are UTF-8, and every number is a double.
using Value = std::variant<std::string, double, bool, Date, DateTime>;

inline Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }

/// "", 0, false or the empty date.
Value EmptyValue(Type type);

/// Reads exactly "2020-12-31" or "2020-12-31 23:59:59"; nothing when the calendar lacks it.
std::optional<Value> ParseDate(std::string_view text);

/// What TRANSFORM(value) gives: 1.5, .T., 31.12.2020, 31.12.2020 23:59:59.
std::string ToText(const Value& value);

}  // namespace zol::filter
