#pragma once

#include <cstdint>
#include <vector>

#include "core/long_operation.h"
#include "ui/list_view.h"

namespace zol::ui {

/// The items by their cells in `column`; equal ones stay in the order in which they are given. Each
/// cell is asked for once, and is one step of `operation`.
std::vector<std::uint32_t> OrderOf(const ListView::Items& items, int column,
                                   Qt::SortOrder direction, core::LongOperation& operation);

}  // namespace zol::ui
