#pragma once

#include <cstdint>
#include <string>

#include "platform/identity.h"
#include "platform/logged_path.h"

/// The rows of the six tables of a profile. Texts are bytes in the profile's code page.
namespace zol::profile {

using RowId = std::int32_t;
using SourceId = std::int32_t;
using MethodId = std::int32_t;
using NodeId = std::int32_t;
using RunId = std::int32_t;

/// The id of the root, in both trees, and what stands for the parent that it lacks.
inline constexpr std::int32_t kRoot = 0;
inline constexpr std::int32_t kNone = -1;

/// In the byte order of their stored codes, which is the order of the source tree's top level.
enum class SourceKind {
  Other,
  Application,
  Database,
  Executable,
  Label,
  Program,
  Report,
  Form,
  Tsql,
  ClassLibrary,
  Library,
};

/// The kinds of tree nodes and of methods. The numbers are stored in profiles: never change one.
enum class NodeKind {
  Root = -1,
  Method = 1,
  Procedure = 2,
  Class = 3,
  Member = 4,
  Owners = 5,
  Owner = 6,
  ClassLibrary = 11,
  Form = 12,
  Program = 13,
  Database = 14,
  Report = 15,
  Label = 16,
  Tsql = 17,
  Library = 18,
  OtherSource = 19,
};

/// One executed line.
struct LogRow {
  RowId id = 0;  ///< Its position in the log, from 1.
  SourceId source_id = 0;
  MethodId method_id = 0;
  double seconds = 0;
  std::int32_t line = 0;
  std::int32_t depth = 0;
  RunId run_id = 0;
};

/// One logged file.
struct Source {
  static constexpr std::int32_t kMissing = 1;  ///< Not found, or not readable.
  static constexpr std::int32_t kStartUp = 2;  ///< A module whose start-up row was dropped.

  SourceId id = 0;
  platform::LoggedPath path;
  SourceKind kind = SourceKind::Other;
  std::int32_t flags = 0;
  std::int32_t logged_length = 0;  ///< Of the path as logged; 0 for a source of an indexed log.

  bool missing() const { return (flags & kMissing) != 0; }
};

/// One logged method or procedure. The totals are over its runs.
struct Method {
  static constexpr std::int32_t kNotFound = 1;  ///< Not in its source, or that is missing.

  MethodId id = 0;
  SourceId source_id = 0;
  std::string class_name;
  std::string name;  ///< "object.member.method", or the name of a procedure.
  std::int32_t flags = 0;
  NodeKind kind{};
  double seconds = 0;
  std::int32_t runs = 0;
  std::int32_t min_depth = 0;
  std::int32_t max_depth = 0;
  platform::Digest digest{};  ///< Of its lines, joined with nothing between them.
};

/// One line of the text of a logged method, numbered as the log numbers it.
struct SourceLine {
  MethodId method_id = 0;
  std::int32_t line = 0;
  std::string text;
  std::int32_t flags = 0;
  std::int32_t statement_line = 0;  ///< Where its statement begins; may be 0 when it has no code.
  double seconds = 0;
  std::int32_t hits = 0;
  platform::Digest digest{};
};

/// One node of the source tree.
struct SourceNode {
  NodeId parent_id = 0;
  NodeId id = 0;
  NodeKind kind{};
  std::int32_t target_id = 0;  ///< A source or a method; 0 for a group, `kNone` for a member.
  std::string caption;
  platform::Digest identity{};

  /// The group of a file's procedures has their kind too, but no target.
  bool IsMethod() const {
    return target_id > 0 && (kind == NodeKind::Method || kind == NodeKind::Procedure);
  }
};

/// One run of a method: its own log rows, without those of the runs it calls.
struct Run {
  RunId parent_id = 0;
  RunId id = 0;
  NodeKind kind{};
  MethodId method_id = 0;
  RowId first_row = 0;
  RowId calling_row = 0;     ///< 0 at the top level.
  std::int32_t ordinal = 0;  ///< Among the runs of its method: by caller, then by start.
  double seconds = 0;
  std::int32_t rows = 0;
  std::int32_t depth = 0;
  MethodId caller_id = 0;  ///< 0 at the top level.
};

}  // namespace zol::profile
