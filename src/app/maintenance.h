#pragma once

#include "app/application.h"
#include "app/command_line.h"

namespace zol::app {

/// Runs "--R" or "--D" and tells the user how it went. True on success.
bool RunMaintenance(Maintenance maintenance, Application& application);

}  // namespace zol::app
