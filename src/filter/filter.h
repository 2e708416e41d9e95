#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "filter/dialect.h"
#include "filter/expression.h"

/// The filter language states a condition on one field in a few characters:
///
///   abc   *abc|def   <>''   >100   1..5|>100   >[other]*2   >=01.01.2020-1M
namespace zol::filter {

enum class ErrorCode {
  InvalidValue = -1,
  InvalidCondition = -2,
  UnsuitableField = -3,
  UnknownField = -4,
};

struct FilterError {
  ErrorCode code = ErrorCode::InvalidCondition;
  /// The "[name]" that was refused.
  std::string embedded_field;

  /// The number of the message in the language library.
  int text_id() const { return 252 - static_cast<int>(code); }
  /// `text`, the message of that number, with the field's name filled in.
  std::string GetErrorMessage(std::string_view text) const;
};

/// Either a condition or the reason why there is none.
template <class Condition>
struct Outcome {
  std::optional<Condition> condition;
  FilterError error;
};

/// The user's filter on the column named `field`, ready for `condition->Matches(row)`. Texts match
/// by their beginning, ignoring case and accents. An empty filter matches no row.
Outcome<Expression> CompileFilter(std::string_view source, std::string_view field,
                                  std::span<const Column> columns);

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct Settings {
  const Dialect* dialect = &FoxProDialect();
  bool is_nullable = false;
  bool case_insensitive = false;
  bool auto_add_asterisk = false;
  bool reduce_accent = false;
  DateOrder date_order = DateOrder::DayMonthYear;
  /// The letters for days, weeks, months, quarters and years.
  std::string interval_letters = "DTMQR";
  /// An SQL condition is checked by a query on `table`. `execute` runs it and tells whether it
  /// succeeded; without one, only the filter's own grammar is checked.
  std::string table;
  std::function<bool(const std::string& statement)> execute;
};

/// Translates a filter on `field` into a condition of the dialect. It may embed any of `columns`.
Outcome<std::string> Formalize(std::string_view source, const Column& field,
                               std::span<const Column> columns, const Settings& settings);

}  // namespace zol::filter
