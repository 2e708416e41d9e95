#pragma once

#include <array>
#include <string_view>

namespace zol::filter {

/// Every piece of a translated filter that differs between databases. In a form, %1 to %3 stand for
/// its operands.
struct Dialect {
  struct Literal {
    std::string_view form;
    /// Stands for the empty value, for null, and for the field when a condition is checked.
    std::string_view base;
  };

  std::string_view code;
  bool is_sql = true;
  /// By `Type`.
  std::array<Literal, 5> literals;
  /// What a single quote and a backslash become inside a text literal.
  std::string_view quote = "''";
  std::string_view backslash = "\\";
  std::string_view wildcard = "%";
  std::string_view case_form = "UPPER(%1)";
  /// Empty where the database cannot ignore accents; values then keep theirs too.
  std::string_view accent_form;
  /// Of the field and the base value.
  std::string_view null_form = "COALESCE(%1,%2)";
  /// Of a text field and the base value.
  std::string_view is_empty = "%1=%2";
  std::string_view is_not_empty = "%1<>%2";
  /// Of the field and its bounds.
  std::string_view between = "%1 BETWEEN %2 AND %3";
  /// Of the field and the pattern.
  std::string_view like = "%1 LIKE %2";
  /// Of the date, the sign and the amount: by days, weeks, months, quarters and years.
  std::array<std::string_view, 5> shifts;
};

const Dialect& FoxProDialect();

/// "VFP", "ACCESS", "ORACLE", "MSSQL", "FIREBIRD" or "MYSQL"; null for any other code.
const Dialect* FindDialect(std::string_view code);

}  // namespace zol::filter
