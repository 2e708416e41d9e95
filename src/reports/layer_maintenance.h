#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/path.h"
#include "reports/layout.h"

/// The upkeep of the layers that translate our layouts, which the layout tool runs; the program
/// itself prints with `MergeLayout` alone.
namespace zol::reports {

/// Brings the layer of a language up to date with `basic`: objects that `basic` gained are added
/// with their own captions, those that it lost are dropped, and a label whose caption changed since
/// the layer was last brought up to date shows the new caption with the old translation in
/// parentheses. A label that did not change keeps its translation, however often this runs.
/// `drop_untagged` also drops the layer's objects that have no tag. `basic` gets tags for its
/// objects that lack one.
Layout SynchroniseLayer(Layout& basic, const Layout& layer, bool drop_untagged = false);

// The same on the tables, and the rest of the upkeep. Each throws `Error` naming a table that
// cannot be read or written, and a table that it writes is replaced whole or not at all. A table
// whose objects get tags is written back with them before anything else is written.

/// Merges our layout `basic` and the `layer` of a language into the new table `merged`.
void CreateLayout(const Path& basic, const Path& layer, const Path& merged);
/// `SynchroniseLayer` from the table `source` onto the table `layer`, which is made from `source`
/// when it does not exist; `mode` 1 drops the untagged objects.
void SynchroniseLayout(const Path& source, const Path& layer, int mode = 0);
/// Makes `layer` anew of every record of `source`, in its order, and keeps of the old layer only
/// the captions of its labels: one that equals ours stays with its width, and one that differs
/// shows ours with it in parentheses at twice our width, for a translator to look at. Each label's
/// tag then checks our caption, so that `SynchroniseLayout` goes on from there.
void SynchroniseLayoutX(const Path& source, const Path& layer);
/// Gives the objects of `target` the geometry and format of the objects of `source` whose codes
/// begin theirs (the part before a first ":"), the header's and the bands' included. Captions,
/// expressions and the objects themselves stay; those of `target` without a tag get one.
void CopyLayout(const Path& source, const Path& target);

/// The one entry, as the layout tool calls it: "L" `CreateLayout`, "S" `SynchroniseLayout`, "C"
/// `SynchroniseLayoutX` and "CL" `CopyLayout`, with the operands of each in its order; the mode of
/// "S" is a number or else 0. False for any other operation, and for operands that it lacks.
bool RunLayoutOperation(std::string_view operation, std::span<const std::string> operands);

}  // namespace zol::reports
