#pragma once

#include <set>

#include "core/services.h"
#include "profile/profile.h"

/// Bringing the open tables of an older layout up to date. All throw `Error` or `Refusal`.
namespace zol::profilefiles {

/// Refuses a table without the columns that every layout had.
void CheckColumns(profile::Profile& profile, profile::TableId table);

bool LacksColumns(profile::Profile& profile, profile::TableId table);

/// Gives each table the columns that it lacks, and adds it to the `unfinished` ones. Of those, the
/// source lines are completed and indexed, and the methods get all but the totals of their runs.
/// The trees and the runs of the log rows are left to the caller.
void UpgradeTables(profile::Profile& profile, std::set<profile::TableId>& unfinished,
                   core::Services& services);

}  // namespace zol::profilefiles
