#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filter/filter.h"

namespace zol::filter {

/// A separator of the filter language, or the trimmed value between two of them.
struct Token {
  std::string_view text;
  bool is_value = false;
};

/// Splits at the separators that a field of this type knows, but not inside '...' or [...].
std::vector<Token> Tokenize(std::string_view source, Type type);

/// A date or date-time as typed (31.12.2020, 31/12/20, 311220, 31.12.2020 23:59:59) in the form
/// that `ParseDate` reads. A year of two digits is the one within fifty years of today.
std::optional<std::string> ReadTypedDate(std::string_view typed, Type type, DateOrder order);

}  // namespace zol::filter
