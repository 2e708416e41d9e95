#pragma once

#include "core/services.h"

namespace zol::core {

/// A loader keeps the list of tools of a development environment. It is a shared library, since it
/// answers through our own environment variable "LoaderState", and it exports
///
///     extern "C" int ZOL_Loader(const char* argument);  // 0 on success
///
/// Has it add the program to that list, or take it off. False, after a message, when there is no
/// such loader or it failed: the option `integrate_ide` must then keep its value.
bool IntegrateIde(const Path& loader, bool integrate, const Path& program_folder,
                  Services& services);

}  // namespace zol::core
