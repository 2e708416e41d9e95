#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace zol::platform {

/// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> GetEnvironment(const std::string& name);

/// Replaces each "%NAME%" by the value of that variable, and the references within that value in
/// turn. A reference to an unset variable, or to one that is being expanded, stays as it is.
std::string ExpandEnvironmentStrings(std::string_view text);

/// The folder of the running program.
Path ProgramFolder();

Path HomeFolder();

/// The login name of the user that the program runs as, or else "$USER" or "$LOGNAME"; it may be
/// empty.
std::string UserName();
/// The name of this machine, such as "build7" or "build7.example.org"; "localhost" when it has
/// none.
std::string HostName();

/// "$XDG_CONFIG_HOME" and "$XDG_DATA_HOME", or their defaults. They may not exist yet.
Path ConfigurationHome();
Path DataHome();

/// "$XDG_CONFIG_HOME/zol", where the user's settings live. It may not exist yet.
Path ConfigurationFolder();

/// "$TMPDIR/quorvel-<uid>", created if need be. Throws `Error` unless it is a folder that belongs
/// to the user, since others can create names in the temporary folder too.
Path PrivateTemporaryFolder();

/// Finds a plug-in or a program: at `configured`, or else under its file name in the program
/// folder or in an absolute entry of `PATH`. The current folder is never searched, as it may be
/// that of a log which someone else sent.
std::optional<Path> FindFile(const Path& configured, const Path& program_folder);

}  // namespace zol::platform
