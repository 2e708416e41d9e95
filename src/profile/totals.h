#pragma once

#include <functional>

#include "core/services.h"
#include "profile/profile.h"

/// The columns that are worked out from other tables. All throw `Error`.
namespace zol::profile {

/// Gives each source line the time and the hits of its log rows, and indexes the lines.
void TotalSourceLines(Profile& profile, core::Services& services);

/// Gives each method that has runs their time, number and depths, indexes the methods and sets the
/// profile's `depths`.
void TotalMethods(Profile& profile, core::Services& services);

/// Sets the profile's `depths` from those of its methods.
void CalculateDepths(Profile& profile);

/// Numbers the runs of each method from 1: by calling method, and then as they began. `complete`
/// may change other columns of each run in the same pass.
void NumberRuns(Profile& profile, core::Services& services,
                const std::function<void(tables::RecordNumber, Run&)>& complete = {});

/// For a stored tree of an older layout, in which parents stand before their children: works out
/// all that a run holds beyond its place in the tree, and with that the totals of the methods.
void RepairRuns(Profile& profile, core::Services& services);

/// The status text while `columns` are worked out.
std::string UpdateText(const core::Services& services, Text text, const std::string& columns);

}  // namespace zol::profile
