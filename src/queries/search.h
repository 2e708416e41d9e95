#pragma once

#include <string_view>
#include <vector>

#include "core/services.h"
#include "queries/hits.h"

/// Both searches take UTF-8 and ignore case. The `id` of a hit is its method; hits come by method
/// and line.
namespace zol::queries {

/// The methods whose name, after its last dot, begins with the trimmed text. All, if that is empty.
std::vector<HitKey> SearchNames(const profile::Profile& profile, std::string_view text,
                                core::Services& services);

/// The source lines that contain the text, blanks included. None, if that is empty.
std::vector<HitKey> SearchText(const profile::Profile& profile, std::string_view text,
                               bool only_executed, core::Services& services);

}  // namespace zol::queries
