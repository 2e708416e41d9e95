#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services.h"
#include "profile/profile.h"

/// What the fuzzers share. Most of our readers take several files that belong together, so an input
/// is a set of files, and a mutation changes one of them.
namespace zol::fuzz {

/// Contents by file name.
using Files = std::map<std::string, std::string>;

// Each fuzzer defines these two. The current folder is theirs.

/// Sound inputs to start from.
std::vector<Files> MakeSeeds(core::Services& services);

/// Reads the files of one input. It may throw `Error`; any other exception is a find.
void ReadInput(core::Services& services);

/// Empties the current folder and returns what it held.
Files TakeFiles();

/// A small profile with a procedure that is called twice, a continued statement and a missing
/// source. It leaves nothing in the current folder.
std::unique_ptr<profile::Profile> ImportSample(core::Services& services);

}  // namespace zol::fuzz
