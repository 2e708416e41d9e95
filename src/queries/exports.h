#pragma once

#include <optional>

#include "queries/analysis.h"
#include "queries/statistics.h"

/// Each export writes an XML document and, with the extension "XSD", its schema. False after a
/// failure was reported; an earlier file of that name is then as it was.
namespace zol::queries {

/// The elements of the sections of an analysis, by `Measure`.
inline constexpr std::array<std::string_view, 4> kSectionElements{"rts", "rps", "mpts", "mpps"};

/// When the user cancels, the document holds the runs written so far.
bool ExportCallStack(Queries& queries, const Path& target, core::Services& services);

bool ExportStatistics(const profile::Profile& profile, const Statistics& statistics,
                      const Path& target, core::Services& services);

bool ExportAnalysis(const profile::Profile& profile, const Analysis& analysis, const Path& target,
                    core::Services& services);

/// Reads an exported analysis back, and asks first when it seems to be that of another profile.
/// Nothing after a No, or after a failure was reported.
std::optional<Analysis> OpenAnalyzeExport(const profile::Profile& profile, const Path& file,
                                          core::Services& services);

}  // namespace zol::queries
