#pragma once

#include "core/services.h"
#include "import/catalog.h"

namespace zol::import {

/// Gives each method the lines of its text from the sources that were found, without the blank
/// ones at its end, and the digests of both. What cannot be found is marked and reported in the
/// output log.
void ReadSources(Catalog& catalog, bool log_has_depths, core::Services& services);

}  // namespace zol::import
