#pragma once

#include <optional>
#include <string>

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

/// The text that a kind, missing-files or group node is captioned with; none for the root, a file,
/// an object or a method.
std::optional<Text> TextOfNode(const SourceNode& node);

/// The caption of a node as the user reads it, in UTF-8.
///
/// A caption made from a text of the language is stored in the profile's code page, which may lack
/// some of its letters: they are stored without their accents, and as "?" in older profiles. Such a
/// caption shows the text whole when it is the present language's; any other shows as stored.
std::string ShownCaption(const SourceNode& node, const core::Texts& texts,
                         platform::CodePage code_page);

/// True for the name of the command that the run time gave to an event, such as "ON ERROR ...".
/// Its dots are not those of a method path.
bool IsEventCommand(std::string_view method_name);

}  // namespace zol::profile
