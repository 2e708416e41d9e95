#pragma once

#include "core/services.h"
#include "profile/profile.h"

/// The columns that are worked out from other tables. All throw `Error`.
namespace zol::profile {

/// Gives each source line the time and the hits of its log rows, and indexes the lines.
void TotalSourceLines(Profile& profile, core::Services& services);

/// Gives each method that has runs their time, number and depths, indexes the methods and sets the
/// profile's `depths`.
void TotalMethods(Profile& profile, core::Services& services);

/// Numbers the runs of each method from 1: by calling method, and then as they began.
void NumberRuns(Profile& profile, core::Services& services);

/// For a stored tree that lacked the column: gives each run the method of its parent as its caller.
void RepairCallers(Profile& profile, core::Services& services);

}  // namespace zol::profile
