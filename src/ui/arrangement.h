#pragma once

#include <QRect>
#include <span>
#include <vector>

namespace zol::ui {

/// Shares `room` among parts that need at least `least` each: as evenly as it can, but never less
/// than a part needs. Where the room is too small, each part gets what it needs and the sum is
/// more.
std::vector<int> Share(std::span<const int> least, int room);

/// Side by side in columns, the first window alone in its column where they do not come out even:
/// where each of them lies, for windows that need at least `least`, in a room of `room`.
std::vector<QRect> TileRects(std::span<const QSize> least, QSize room);

/// One above the other, each one `step` further down and to the right, at the size that it asks
/// for as far as the room allows, and never below the least. The step is made smaller where the
/// room would not hold the last window otherwise.
std::vector<QRect> CascadeRects(std::span<const QSize> least, std::span<const QSize> wanted,
                                QSize room, int step);

}  // namespace zol::ui
