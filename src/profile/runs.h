#pragma once

#include <optional>

#include "profile/profile.h"

/// Finding runs in a call tree that has its tags.
namespace zol::profile {

std::optional<Run> FindRun(const Profile& profile, RunId id);

/// The first log row of the n-th run, from 1, of `method` as called by `caller` (0 is the top
/// level). They are counted through the caller's runs in the order of those runs' ordinals.
std::optional<RowId> FindRunStart(const Profile& profile, MethodId method, MethodId caller,
                                  std::int32_t ordinal);

}  // namespace zol::profile
