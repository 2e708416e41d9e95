#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zol::import {

/// The fields of one line of a coverage log; what is missing or malformed is not there.
///
///     0.000120,cart,cart.add,14,c:\shop\cart.fxp,2
///     time     class method line path            depth (not in logs of the older run time)
///
/// Nothing is quoted, and a method or a path may hold commas. So the line number is the first whole
/// number from the fourth field on, the depth is the next whole number behind the path, and further
/// fields are passed over.
struct LogLine {
  std::optional<double> seconds;
  std::string_view class_name;
  std::optional<std::string_view> method;
  std::optional<std::int32_t> line;
  std::optional<std::string_view> path;
  std::optional<std::int32_t> depth;

  /// All is there that every kind of log has.
  bool IsWellFormed() const { return seconds && method && line && path; }
};

/// `expects_depth` decides whether a last field that is no number is a bad depth or part of the
/// path. The result points into `text`.
LogLine ParseLogLine(std::string_view text, bool expects_depth);

/// Lines are cut to this length; no real one comes near it.
inline constexpr size_t kMostLineLength = 8 << 10;

/// The line without the blanks and control characters at either end; empty for a blank line.
std::string_view StripLogLine(std::string_view line);

}  // namespace zol::import
