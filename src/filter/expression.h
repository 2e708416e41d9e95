#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "filter/value.h"

namespace zol::filter {

/// A column or variable that an expression may name. Names match ignoring case, and may be
/// qualified ("lines.XX101").
struct Column {
  std::string name;
  Type type;
};

/// The position of the column of that name.
std::optional<std::size_t> FindColumn(std::span<const Column> columns, std::string_view name);

struct Node;

/// A FoxPro expression, checked and compiled once and then evaluated for any number of rows. It can
/// reach nothing but the columns that it was compiled for, so its text need not be trusted.
///
///   literals   1.5  'text'  "text"  .T.  {^2020-12-31}  {^2020-12-31 23:59:59}  {..}  {..::}
///   operators  OR  AND  NOT !  = == <> != # < <= > >= $  + -  * / %
///   functions  ABS ALLTRIM BETWEEN CHR DTOC EMPTY GOMONTH IIF INT LEFT LEN LIKE LOWER LTRIM MAX
///              MIN NVL PADL PADR RIGHT ROUND RTRIM SPACE STR STRCONV SUBSTR TRANSFORM TRIM TTOC
///              UPPER VAL
///
/// As in FoxPro, texts compare only as far as the right one goes: 'abcd' = 'abc' holds, and so does
/// x = ''. Use == or EMPTY to test a whole text.
class Expression {
 public:
  /// Nothing when the text is malformed, ill-typed, nested too deeply or names something unknown.
  static std::optional<Expression> Compile(std::string_view text, std::span<const Column> columns);

  Type type() const;

  /// `row` holds the values in the order of the columns; one that is missing or of another type
  /// counts as empty. The result is always of `type()`: a division by zero gives 0, and a date
  /// outside the calendar the empty date.
  Value Evaluate(std::span<const Value> row) const;

  /// Whether the expression is logical and true for the row.
  bool Matches(std::span<const Value> row) const { return Evaluate(row) == Value(true); }

 private:
  explicit Expression(std::shared_ptr<const Node> root);

  std::shared_ptr<const Node> root_;
};

}  // namespace zol::filter
