#pragma once

#include <unordered_map>

#include "core/services.h"
#include "import/catalog.h"
#include "import/log_survey.h"
#include "import/side_files.h"
#include "profile/profile.h"

namespace zol::import {

/// The first row of each source.
using FirstRows = std::unordered_map<profile::SourceId, profile::LogRow>;

/// Reads the lines of a log into the profile's empty log table, parsing on all cores, and gives the
/// methods their anchors. The sources and methods of a plain log are added to the catalog; those of
/// an indexed one must be there. When the user cancels, the rows so far stay. Throws `Error`.
///
/// A damaged line is reported, and what it lacks gets a default. No other line suffers. The rows of
/// an indexed log whose code its side files do not list are told too, and kept.
FirstRows ReadRows(const platform::File& log, const LogSurvey& survey, const SideFiles& side_files,
                   Catalog& catalog, profile::Profile& profile, core::Services& services);

}  // namespace zol::import
