#pragma once

#include <array>
#include <string>

namespace zol::profile {

/// The orders in which the tables can be read. A tag is stored as "XXI" and its number. Its key is
/// the four-byte images of the columns named, unless the comment says otherwise.
enum class TagId {
  RowsBySource = 1000,  ///< source_id at its key width, method_id
  RowsByLine = 1001,    ///< method_id, line
  RowsById = 1002,
  RowsByTime = 1005,  ///< seconds as a number
  RowsByRun = 1006,   ///< run_id, line

  SourcesById = 2000,    ///< id at its key width
  SourceKinds = 2001,    ///< the code of the kind; only the first source of each
  SourcesByKind = 2002,  ///< the code of the kind

  MethodsBySource = 3000,  ///< source_id at its key width, id
  MethodsById = 3001,
  MethodsByRuns = 3002,
  MethodsBySourceText = 3003,  ///< source_id as eleven digits; only in a profile read from a log
  MethodsByTime = 3004,        ///< seconds as a number

  LinesByMethod = 4000,     ///< method_id, line
  LinesByStatement = 4001,  ///< method_id, statement_line, line
  LinesByTime = 4002,       ///< seconds as a number
  LinesByHits = 4003,

  NodesByParent = 5000,    ///< parent_id, id
  NodesById = 5001,        ///< id, parent_id
  NodesByCaption = 5002,   ///< parent_id, 100 characters of the caption in upper case
  NodesByTarget = 5003,    ///< target_id, kind
  NodesByIdentity = 5004,  ///< the digest

  RunsByParent = 5050,  ///< parent_id, id
  RunsById = 5051,      ///< id, parent_id
  RunsByFirstRow = 5052,
  RunsByMethod = 5053,  ///< method_id, caller_id
  RunsByCallingRow = 5054,
  RunsByTime = 5055,  ///< seconds as a number
};

/// The tags of the log table, in the order in which archives hold their files.
inline constexpr std::array kLogTags{TagId::RowsById, TagId::RowsByRun, TagId::RowsBySource,
                                     TagId::RowsByLine, TagId::RowsByTime};

inline std::string NameOf(TagId tag) { return "XXI" + std::to_string(static_cast<int>(tag)); }

}  // namespace zol::profile
