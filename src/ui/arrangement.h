#pragma once

#include <QRect>
#include <span>
#include <vector>

namespace zol::ui {

/// Shares `room` among parts that need at least `least` each: as evenly as it can, but never less
/// than a part needs. Where the room is too small, each part gets what it needs and the sum is
/// more.
std::vector<int> Share(std::span<const int> least, int room);

/// A window that Tile arranges: the least size that it may have, and the part of its title bar,
/// from its top left corner, that shows its icon and its caption at that size.
struct TileWindow {
  QSize least;
  QSize title;
};

/// Side by side in columns: where each of the windows lies in a room of `room`, the first one
/// being the active one. The even grid, the first window alone in its column where they do not
/// come out even, where each window gets its least size in it; else the arrangement in columns
/// that gives each window its least size, as much more as it can.
///
/// Where there is none, they must overlap, and each window keeps its least size, which it would
/// otherwise take from those below it. They lie in columns that overlap no further than leaves the
/// titles of the windows to their left in sight, and within a column one over the other, each as
/// far below the one above it as the column allows. The active window lies at the foot of a column,
/// over all the others. Of such arrangements, the one that keeps the most titles in sight, and then
/// the most of the window that is the least in sight.
///
/// The windows are to be stacked as `StackingOrder` says, with the first one as the active one.
std::vector<QRect> TileRects(std::span<const TileWindow> windows, QSize room);

/// The windows by their places, from the bottom of the stack: each one over those that begin to
/// its left, and over those above it that begin where it does; the active one over all.
std::vector<size_t> StackingOrder(std::span<const QRect> places, size_t active);

/// One above the other, each one `step` further down and to the right, at the size that it asks
/// for as far as the room allows, and never below the least. The step is made smaller where the
/// room would not hold the last window otherwise.
std::vector<QRect> CascadeRects(std::span<const QSize> least, std::span<const QSize> wanted,
                                QSize room, int step);

}  // namespace zol::ui
