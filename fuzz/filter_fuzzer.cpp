// The filter language and the expressions that it becomes, as a user may type them.
//
// An input is a filter, a NUL byte and an expression. Both are compiled against a row of every
// type, evaluated on two rows, and the filter is translated into each dialect.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "filter/filter.h"

namespace {

using zol::filter::Column;
using zol::filter::Type;
using zol::filter::Value;

const std::array<Column, 5> kColumns{
    Column{"text", Type::Character}, Column{"seconds", Type::Numeric},
    Column{"marked", Type::Logical}, Column{"day", Type::Date}, Column{"stamp", Type::DateTime}};

std::array<std::array<Value, 5>, 2> Rows() {
  const auto day = zol::filter::ParseDate("2020-02-29");
  const auto stamp = zol::filter::ParseDate("2020-12-31 23:59:59");
  return {{{Value(std::string("  Ábcd")), Value(0.25), Value(true), *day, *stamp},
           {Value(std::string()), Value(-1e300), Value(false), zol::filter::EmptyValue(Type::Date),
            zol::filter::EmptyValue(Type::DateTime)}}};
}

void Evaluate(const zol::filter::Expression& expression) {
  for (const auto& row : Rows()) {
    const Value value = expression.Evaluate(row);
    // The evaluator promises a value of the compiled type, whatever the row holds.
    if (zol::filter::TypeOf(value) != expression.type()) __builtin_trap();
    static_cast<void>(zol::filter::ToText(value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view filter = input.substr(0, input.find('\0'));
  const std::string_view expression =
      filter.size() < input.size() ? input.substr(filter.size() + 1) : std::string_view();

  for (const Column& field : kColumns) {
    const auto compiled = zol::filter::CompileFilter(filter, field.name, kColumns);
    if (compiled.condition) Evaluate(*compiled.condition);
    for (const std::string_view code : {"VFP", "ACCESS", "ORACLE", "MSSQL", "FIREBIRD", "MYSQL"}) {
      zol::filter::Settings settings;
      settings.dialect = zol::filter::FindDialect(code);
      settings.case_insensitive = settings.auto_add_asterisk = settings.reduce_accent = true;
      static_cast<void>(zol::filter::Formalize(filter, field, kColumns, settings));
    }
  }
  if (const auto compiled = zol::filter::Expression::Compile(expression, kColumns)) {
    Evaluate(*compiled);
  }
  return 0;
}
