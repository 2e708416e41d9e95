#pragma once

#include "core/services.h"
#include "profile/profile.h"

namespace zol::profilefiles {

/// Writes the profile as a table archive or a ZIP archive, as the extension ".zol" or ".zolx" of
/// the target says, and makes that the profile's file. A `new_file` takes the saving options first.
///
/// False after a failure was reported. An earlier file of that name is then as it was, and the
/// profile still stands for its old file.
bool Save(profile::Profile& profile, const Path& target, core::Services& services);

}  // namespace zol::profilefiles
