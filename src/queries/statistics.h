#pragma once

#include <optional>
#include <string>
#include <vector>

#include "queries/hits.h"
#include "queries/queries.h"

namespace zol::queries {

/// The records of a profile. Texts are UTF-8.
struct Statistics {
  struct KindCount {
    profile::NodeKind kind;
    std::string caption;
    std::int32_t nodes;
  };

  /// Of equals, the one stored last. All empty when the profile has nothing of the kind.
  struct Record {
    std::optional<HitKey> key;
    std::string method_name;
    std::string line_text;
    std::int32_t count = 0;
    double seconds = 0;
  };

  std::vector<KindCount> kinds;  ///< Of the source tree's nodes, by the number of the kind.
  Record most_executed_line;
  Record slowest_execution;
  Record most_called_method;
  Record slowest_run;
  profile::DepthRange depths{};
  double total_time = 0;
};

/// Throws `Error`.
Statistics GatherStatistics(Queries& queries, core::Services& services);

}  // namespace zol::queries
