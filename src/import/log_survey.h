#pragma once

#include <cstdint>
#include <optional>

#include "platform/file.h"

namespace zol::import {

/// What the first lines of a log say about the whole.
struct LogSurvey {
  std::uint64_t size = 0;
  std::uint64_t start = 0;  ///< Of its first line, behind any blanks and control characters.
  std::optional<std::uint64_t> average_line_length;
  bool is_coverage_log = true;  ///< An empty file is one.
  bool has_depths = true;

  std::uint64_t EstimatedRows() const { return size / average_line_length.value_or(1); }
  /// A lower bound of the disk space that the profile takes.
  std::uint64_t SpaceNeeded() const { return EstimatedRows() * 32 + 512 + 6'187'008; }
  /// The bytes that are parsed in one piece.
  size_t BlockSize() const;
};

/// Throws `Error`.
LogSurvey SurveyLog(const platform::File& log);

}  // namespace zol::import
