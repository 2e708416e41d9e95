#pragma once

#include <QRect>
#include <span>
#include <vector>

namespace zol::ui {

/// Shares `room` among parts that need at least `least` each: as evenly as it can, but never less
/// than a part needs. Where the room is too small, each part gets what it needs and the sum is
/// more.
std::vector<int> Share(std::span<const int> least, int room);

/// Side by side in columns: where each of the windows that need at least `least` lies in a room of
/// `room`. The even grid, the first window alone in its column where they do not come out even,
/// where each window gets its least size in it; else the arrangement in columns that gives each
/// window its least size, as much more as it can; and where there is none, the one in which the
/// windows at their least sizes overlap the least, each of them within the room.
std::vector<QRect> TileRects(std::span<const QSize> least, QSize room);

/// One above the other, each one `step` further down and to the right, at the size that it asks
/// for as far as the room allows, and never below the least. The step is made smaller where the
/// room would not hold the last window otherwise.
std::vector<QRect> CascadeRects(std::span<const QSize> least, std::span<const QSize> wanted,
                                QSize room, int step);

}  // namespace zol::ui
