#pragma once

#include <initializer_list>

#include "core/services.h"
#include "profile/profile.h"

/// An index is never updated: whoever changes a column that is part of a key drops the index and
/// has it built again. The log table has a file for each tag, so that an archive can carry any of
/// them; every other table has all its tags in its structural index.
namespace zol::profile {

/// Builds the structural index of each of these tables that lacks it. Throws `Error`.
void CreateIndexes(Profile& profile, std::initializer_list<TableId> tables,
                   core::Services& services);

/// Builds those of these tags of the log table that are missing. Throws `Error`.
void CreateLogIndexes(Profile& profile, std::initializer_list<TagId> tags,
                      core::Services& services);

void DropIndex(Profile& profile, TableId table);
void DropLogIndex(Profile& profile, TagId tag);

}  // namespace zol::profile
