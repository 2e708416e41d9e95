#pragma once

#include "core/services.h"
#include "profile/profile.h"

/// An index export is a header, "run.zoi", and beside it plain copies of the six tables with all
/// their indexes: "run_XXT100.dbf" and so on. It is opened where it lies, with nothing to unpack.
namespace zol::profilefiles {

/// Writes the export. The profile goes on with its own tables.
///
/// False after a failure was reported. An earlier export of that name is touched only when all new
/// files are on the disk, and is without its header until they all have their names.
bool Export(profile::Profile& profile, const Path& header, core::Services& services);

/// Makes the files of the export `profile.file` those of a fresh profile, and reads its header.
/// Throws `Error` or `Refusal`.
void UseIndexExport(profile::Profile& profile, core::Services& services);

}  // namespace zol::profilefiles
