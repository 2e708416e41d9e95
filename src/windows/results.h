#pragma once

#include <optional>

#include "queries/analysis.h"
#include "queries/statistics.h"

namespace zol::windows {

/// What is printed and exported of a profile: the results that any of its windows loaded last.
struct Results {
  std::optional<queries::Statistics> statistics;
  std::optional<queries::Analysis> analysis;
};

}  // namespace zol::windows
