#pragma once

#include "core/services.h"
#include "profile/profile.h"

namespace zol::import {

/// Works out the depth of each row that has none, from the sequence of methods and lines alone: the
/// logs of the older run time have no depths. The top level is 1. Throws `Error`.
void RepairLog(profile::LogRows& rows, core::Services& services);

}  // namespace zol::import
