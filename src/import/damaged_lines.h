#pragma once

#include <cstdint>
#include <string>

#include "core/services.h"

namespace zol::import {

/// The lines of one file that could not be read as they stand. Each is noted in the output log as
/// it is met, and all of them are told once, at the end.
class DamagedLines {
 public:
  /// `note` tells one damaged row, by "%LINENO%" and "%File%".
  DamagedLines(const Path& file, Text note, core::Services& services)
      : file_(file), note_(note), services_(services) {}

  void Add(std::uint64_t row);

  /// Warns of them, when there are any, out of `lines` in all. What `more` says follows.
  void Tell(std::uint64_t lines, const std::string& more = {}) const;

 private:
  const Path file_;
  const Text note_;
  core::Services& services_;
  std::uint64_t count_ = 0;
  std::uint64_t first_ = 0;
};

}  // namespace zol::import
