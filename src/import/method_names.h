#pragma once

#include "core/services.h"
#include "import/catalog.h"
#include "profile/id_map.h"

namespace zol::import {

/// Tidies the logged names, gives the commands of events a name each, and tells methods from
/// procedures.
void RepairObject(Catalog& catalog, const core::Services& services);

/// For each method that was merged into another, the id of that one; otherwise 0.
using MergedIds = profile::IdMap<profile::MethodId>;

/// After the sources are read, methods of one source can have the same name: the log names one
/// method of a class once for each instance. Keeps one of each, and says so unless all stay.
std::optional<MergedIds> MergeDuplicates(Catalog& catalog);

}  // namespace zol::import
