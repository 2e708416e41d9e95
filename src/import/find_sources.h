#pragma once

#include <vector>

#include "core/services.h"
#include "import/catalog.h"
#include "import/log_reader.h"
#include "platform/logged_path.h"

/// From what the log names to the source files on this machine. The user is asked when the option
/// `file_source` says so.
namespace zol::import {

/// Turns compiled files into their sources, and resolves through its project what was logged as an
/// application, an executable or a library, and what was logged without a folder.
///
/// An application that starts with a form logs one row with line 0 for itself. Those are returned,
/// to be dropped from the log.
std::vector<profile::RowId> FindMissingProjects(Catalog& catalog, const FirstRows& first_rows,
                                                core::Services& services);

/// Gives each source its file, or marks it and its methods as missing.
void FindMissingSources(Catalog& catalog, platform::PathResolver& resolver,
                        core::Services& services);

}  // namespace zol::import
