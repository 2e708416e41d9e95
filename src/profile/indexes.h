#pragma once

#include <initializer_list>

#include "core/services.h"
#include "profile/profile.h"

/// An index is never updated: whoever changes a column that is part of a key drops the index and
/// has it built again. The log table has a file for each tag, so that an archive can carry any of
/// them; every other table has all its tags in its structural index.
///
/// A table's index is also dropped before its derived columns change, and built only when they are
/// complete. So a table of an index export that has no index tells of a run that was killed.
namespace zol::profile {

/// Builds the structural index of each of these tables that lacks it. Throws `Error`.
void CreateIndexes(Profile& profile, std::initializer_list<TableId> tables,
                   core::Services& services);

/// Builds those of these tags of the log table that are missing. Throws `Error`.
void CreateLogIndexes(Profile& profile, std::initializer_list<TagId> tags,
                      core::Services& services);

/// Takes over the index file that came with a saved profile. One that is missing, damaged or not
/// that of its table is dropped, and the result is false. Throws `Error`.
bool AttachIndex(Profile& profile, TableId table);
bool AttachLogIndex(Profile& profile, TagId tag);

void DropIndex(Profile& profile, TableId table);
void DropLogIndex(Profile& profile, TagId tag);

}  // namespace zol::profile
