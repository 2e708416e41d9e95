#pragma once

#include "core/services.h"
#include "profile/profile.h"
#include "queries/analysis.h"

namespace zol::fuzz {

/// An analysis by every criterion.
queries::Analysis AnalyzeAll(queries::Queries& queries, core::Services& services);

/// Asks of a profile what its windows and exports would: opening reads little of it, so most damage
/// is met only here. Throws `Error`.
void Browse(profile::Profile& profile, core::Services& services);

}  // namespace zol::fuzz
