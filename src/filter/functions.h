#pragma once

#include <span>
#include <string>
#include <string_view>

#include "filter/value.h"

namespace zol::filter {

using Arguments = std::span<const Value>;

/// One overload of an operator or function. None has an effect, and none fails.
struct Function {
  std::string_view name;
  /// A letter for each argument: C, N, L, D, T, or X for any type, the same for every X.
  std::string_view parameters;
  char result;
  Value (*apply)(Arguments);
};

/// All that an expression can call, by upper-case name.
std::span<const Function> Functions();

/// UPPER.
std::string UpperCase(std::string_view text);
/// Accented Latin letters become their base letters; other scripts stay as they are.
std::string ReduceAccents(std::string_view text);

}  // namespace zol::filter
