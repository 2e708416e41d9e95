#pragma once

#include "core/services.h"
#include "profile/profile.h"

namespace zol::profilefiles {

/// Writes the log rows back as a coverage log, with each row's run as a seventh field. Every line
/// has CR LF before it and none after it.
///
/// False after a failure was reported; an earlier file of that name is then as it was. When the
/// user cancels, the file holds the lines written so far.
bool CreateLog(const profile::Profile& profile, const Path& target, core::Services& services);

/// The same with an eighth field, the text of the executed line or of the whole statement that it
/// ends. Here CR LF follows every line.
bool CreateLogEx(const profile::Profile& profile, const Path& target, core::Services& services);

}  // namespace zol::profilefiles
