#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/texts.h"
#include "profile/stored_files.h"

namespace zol::profilefiles {

/// An estimate of the bytes that the indexes of a table take; 0 while its records are not counted.
std::uint64_t GetIndexesSize(const profile::StoredFile& table);

/// The message for the user, when the disk of `folder` has no room for `bytes`. Throws `Error`.
std::optional<std::string> LackOfSpace(std::uint64_t bytes, const Path& folder,
                                       const core::Texts& texts);

}  // namespace zol::profilefiles
