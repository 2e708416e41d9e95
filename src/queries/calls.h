#pragma once

#include <optional>
#include <vector>

#include "core/long_operation.h"
#include "profile/profile.h"

/// Who called whom, read from key ranges of the call tree.
namespace zol::queries {

/// In place of a calling method: every caller together. The top level is `profile::kRoot`.
inline constexpr profile::MethodId kAllCallers = -1;

struct Caller {
  profile::MethodId id;
  std::int32_t calls;

  bool operator==(const Caller&) const = default;
};

/// By ascending id. When the method ran more than once, `kAllCallers` comes first with the sum.
std::vector<Caller> FindCallers(const profile::Profile& profile, profile::MethodId method);

/// The records of the runs of a method from one caller or from all, in the order of the log.
std::vector<tables::RecordNumber> FindRunRecords(const profile::Profile& profile,
                                                 profile::MethodId method,
                                                 profile::MethodId caller);

/// The first rows of the runs of a method from one caller, in the order of their run numbers:
/// through the caller's runs by their ordinals, and within each in the order of the log.
std::vector<profile::RowId> FindRunStarts(const profile::Profile& profile, profile::MethodId method,
                                          profile::MethodId caller);

struct Call {
  profile::RowId first_row;
  double seconds;
};

struct Callee {
  profile::MethodId method_id;
  std::vector<Call> calls;  ///< In the order of the log.
};

/// What one line called within one run, by ascending method id.
std::vector<Callee> FindCallees(const profile::Profile& profile, profile::RunId run,
                                std::int32_t line, core::LongOperation& operation);

/// A line within a run, which is known by its first row.
struct RunLine {
  profile::RowId first_row;
  std::int32_t line;

  bool operator==(const RunLine&) const = default;
};

/// Where the run that begins at a row was called. Nothing for a run of the top level.
std::optional<RunLine> FindCallingLine(const profile::Profile& profile, profile::RowId first_row);

/// The time of the top-level runs' own rows.
double SumTopLevel(const profile::Profile& profile);

}  // namespace zol::queries
