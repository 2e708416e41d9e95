#pragma once

#include "core/services.h"
#include "profile/profile.h"

namespace zol::profile {

/// Builds the call tree from the log rows, in place of any earlier one, and gives each row its run.
/// The tags, the ordinals and the totals of the methods follow. Throws `Error`.
///
/// When the user cancels, the tree keeps the runs found so far and the other rows belong to none.
void GenerateCallTree(Profile& profile, core::Services& services);

/// The same as the user's command. False after a failure was reported; the profile is then of no
/// further use.
bool RepairCallTree(Profile& profile, core::Services& services);

}  // namespace zol::profile
