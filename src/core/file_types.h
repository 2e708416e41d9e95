#pragma once

#include <array>

#include "core/services.h"

namespace zol::platform {
class SettingsStore;
}

/// What the desktop knows of the program, for this user only: a launcher, a MIME package and its
/// icon under `$XDG_DATA_HOME`, and the associations in `$XDG_CONFIG_HOME/mimeapps.list`.
namespace zol::core {

enum class FileType { Log, Zol, Zolx, Zoi };
inline constexpr std::array kFileTypes{FileType::Log, FileType::Zol, FileType::Zolx, FileType::Zoi};

/// Writes those of the launcher, the package and the icon that are missing, so the user's edits
/// last. Associates nothing. False when one could not be written.
bool RegisterAppFile(const Path& program_folder);

/// Writes all of them anew, or removes them. Both throw `Error`.
void RewriteAppFile(const Path& program_folder);
void UnRegisterAppFile();

/// Whether the program opens such files, by default or from their "open with" list.
bool IsAssociated(FileType type);

/// Makes the program the default for a type that no other program opens, and otherwise only adds it
/// to the "open with" list, after the program that opens the type now; or takes it off both, with
/// that program where only we had listed it. `settings` remember which that was. Throws `Error`.
void SetAssociation(FileType type, bool associated, platform::SettingsStore& settings);

/// `SetAssociation`, with a failure shown to the user. True when done.
bool AsociateFile(FileType type, bool associated, Services& services,
                  platform::SettingsStore& settings);

}  // namespace zol::core
