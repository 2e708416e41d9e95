#pragma once

#include <span>
#include <string>

#include "core/services.h"
#include "import/catalog.h"
#include "tables/table_object.h"

namespace zol::import {

/// What a reader is given for one source that was found: the methods to fill with their lines, and
/// the means to say what it could not find. No problem of one source stops the import.
struct SourceReading {
  LoggedSource& source;
  std::span<LoggedMethod* const> methods;
  core::Services& services;
  bool log_has_depths = true;

  const Path& file() const { return *source.file; }
  /// The source's path as messages show it.
  std::string name() const { return Decode(source.row.path.Trimmed()); }
  std::string Decode(std::string_view bytes) const { return services.code_page.Decode(bytes); }

  /// Writes a line to the output log, and below it the `reason` if there is one. The line is an
  /// important one unless the source is a report or a label.
  void Report(Text text, core::Placeholders placeholders, const std::string& reason = {}) const;
  void MarkAllNotFound() const;
  /// Marks the source as missing and all its methods as not found.
  void GiveUp() const;

  /// Reports an anchor beyond the last of `line_count` lines, and then gives false.
  bool CheckAnchor(const LoggedMethod& method, size_t line_count) const;
};

/// Waits for a table that is in use, with a notice and without freezing the program.
tables::Patience PatienceOf(core::Services& services);

/// For `TableObject::SetFilter`.
inline bool IsLive(const tables::Record& record) { return !record.deleted(); }

}  // namespace zol::import
