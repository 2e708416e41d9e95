#pragma once

#include "core/services.h"
#include "profile/profile.h"

namespace zol::profile {

/// Fills the empty source tree from the sources and methods, and indexes it. Throws `Error`.
///
///     kind of source
///       [missing files]
///         file
///           [classes or owners]
///             class, member, ..., method
///           procedures and functions
///             procedure
void GenerateSourceTree(Profile& profile, core::Services& services);

/// Works out the identities of a tree in which parents stand before their children, from its
/// captions and the methods alone. Throws `Error`.
void RepairIdentities(Profile& profile, core::Services& services);

/// What the nodes of a kind are called, in the plural.
Text CaptionOf(NodeKind kind);

/// True for the name of the command that the run time gave to an event, such as "ON ERROR ...".
/// Its dots are not those of a method path.
bool IsEventCommand(std::string_view method_name);

}  // namespace zol::profile
