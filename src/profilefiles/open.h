#pragma once

#include <memory>

#include "core/services.h"
#include "profile/profile.h"

namespace zol::profilefiles {

/// Opens a table archive, a ZIP archive or an index export of any layout, and gives the profile the
/// columns, indexes and trees that an import would. An export is used and upgraded where it lies.
///
/// A file that begins with "PK" is a ZIP archive whatever its name. Null after a failure was
/// reported.
std::unique_ptr<profile::Profile> Open(const Path& file, core::Services& services);

}  // namespace zol::profilefiles
