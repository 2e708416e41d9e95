#pragma once

#include "core/services.h"
#include "import/catalog.h"
#include "profile/columns.h"

namespace zol::import {

/// A file that may lie beside a log, under the log's name with another extension.
struct SideFile {
  SideFile(const Path& log, std::string_view extension);

  Path path;
  bool exists;
};

/// A log with both lists is an indexed one: its lines hold the ids of these lists in place of the
/// method and the path. The lists are comma-separated, and a text may stand in double quotes.
struct SideFiles {
  explicit SideFiles(const Path& log)
      : sources(log, "logif"), methods(log, "logip"), widths(log, "logis") {}

  bool indexed() const { return sources.exists && methods.exists; }

  SideFile sources;  ///< source id, path
  SideFile methods;  ///< source id, method id, owner (not used), name
  SideFile widths;   ///< the digits of the source ids, of the method ids and of the depths
};

/// Each adds the entries of its list to the catalog. A blank line is passed over, and one without
/// its ids or its name is told as damaged. They throw `Error`.
void ReadSourceList(const Path& file, Catalog& catalog, core::Services& services);
void ReadMethodList(const Path& file, Catalog& catalog, core::Services& services);

/// Integers for all, unless the file can be read and says otherwise.
profile::KeyWidths ReadKeyWidths(const SideFile& file);

}  // namespace zol::import
