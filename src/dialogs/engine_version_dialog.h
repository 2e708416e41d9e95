#pragma once

#include <string>

#include "reports/engines.h"
#include "ui/dialog.h"

namespace zol::dialogs {

/// The versions of the engine dispatcher and of one engine, only to be read.
class EngineVersionDialog : public ui::Dialog {
 public:
  /// An engine code that the dispatcher lacks leaves the engine's two boxes empty.
  EngineVersionDialog(ui::Desktop& desktop, const reports::EngineDispatcher& engines,
                      const std::string& engine);
};

}  // namespace zol::dialogs
