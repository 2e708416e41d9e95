#pragma once

#include <string>
#include <vector>

#include "windows/document_registry.h"

namespace zol::windows {

/// What the document windows and the commands share beyond the desktop.
struct Workspace {
  explicit Workspace(ui::Desktop& desktop) : desktop(desktop), documents(desktop) {}

  ui::Desktop& desktop;
  DocumentRegistry documents;
  std::vector<std::string> recent_files;  ///< Oldest first, and kept from run to run.
  std::vector<std::string> find_values;   ///< Likewise.
  bool only_marked = false;               ///< The line filters, one pair for all profiles.
  bool only_highlighted = false;
};

}  // namespace zol::windows
