#pragma once

#include "queries/tree_view.h"
#include "ui/desktop.h"

namespace zol::windows {

/// Empty for `Image::None`.
QIcon PictureOf(ui::Desktop& desktop, queries::Image image);

}  // namespace zol::windows
