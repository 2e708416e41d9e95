#pragma once

#include <memory>

#include "core/services.h"
#include "profile/profile.h"

namespace zol::import {

/// Makes a complete, indexed profile from a coverage log and the sources that it names.
///
/// Null after a failure was reported. A source that cannot be found or read is no failure, nor is a
/// damaged line, nor that the user cancels: the profile then holds what there was.
std::unique_ptr<profile::Profile> ReadLog(const Path& log, core::Services& services);

}  // namespace zol::import
