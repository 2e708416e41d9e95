#include "ui/arrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zol::ui {

std::vector<int> Share(std::span<const int> least, int room) {
  std::vector<int> shares(least.begin(), least.end());
  std::vector<bool> held(least.size(), false);  // Those that need more than an even share.
  // Each round holds those that need more than an even share of what the others leave.
  for (bool changed = true; changed;) {
    changed = false;
    int left = room;
    int open = 0;
    for (size_t part = 0; part < least.size(); ++part) {
      if (held[part]) {
        left -= least[part];
      } else {
        ++open;
      }
    }
    if (open == 0) break;
    const int even = left / open;
    for (size_t part = 0; part < least.size(); ++part) {
      if (!held[part] && least[part] > even) held[part] = changed = true;
    }
    if (changed) continue;
    // The last open part takes what the division leaves over.
    int rest = left - even * open;
    for (size_t part = least.size(); part-- > 0;) {
      if (held[part]) continue;
      shares[part] = even + std::exchange(rest, 0);
    }
  }
  return shares;
}

std::vector<QRect> TileRects(std::span<const QSize> least, QSize room) {
  const int count = static_cast<int>(least.size());
  if (count == 0) return {};
  const int columns = static_cast<int>(std::ceil(std::sqrt(double(count))));
  const int rows = (count + columns - 1) / columns;
  const int short_columns = columns * rows - count;  // They hold one window less.

  std::vector<std::span<const QSize>> in_column;
  for (int column = 0, first = 0; column < columns; ++column) {
    const int held = column < short_columns ? rows - 1 : rows;
    in_column.push_back(least.subspan(first, held));
    first += held;
  }
  std::vector<int> least_widths;
  for (const auto windows : in_column) {
    int widest = 0;
    for (const QSize& size : windows) widest = std::max(widest, size.width());
    least_widths.push_back(widest);
  }
  const std::vector<int> widths = Share(least_widths, room.width());

  std::vector<QRect> rects;
  int left = 0;
  for (int column = 0; column < columns; ++column) {
    std::vector<int> least_heights;
    for (const QSize& size : in_column[column]) least_heights.push_back(size.height());
    int top = 0;
    for (const int height : Share(least_heights, room.height())) {
      rects.emplace_back(left, top, widths[column], height);
      top += height;
    }
    left += widths[column];
  }
  return rects;
}

std::vector<QRect> CascadeRects(std::span<const QSize> least, std::span<const QSize> wanted,
                                QSize room, int step) {
  const int count = static_cast<int>(least.size());
  if (count == 0) return {};
  QSize largest;
  for (const QSize& size : least) largest = largest.expandedTo(size);
  const int steps = std::max(count - 1, 1);
  const QSize offset(std::clamp((room.width() - largest.width()) / steps, 0, step),
                     std::clamp((room.height() - largest.height()) / steps, 0, step));
  const QSize last_corner = room - offset * (count - 1);

  std::vector<QRect> rects;
  for (int window = 0; window < count; ++window) {
    const QPoint corner(offset.width() * window, offset.height() * window);
    rects.emplace_back(corner, wanted[window].boundedTo(last_corner).expandedTo(least[window]));
  }
  return rects;
}

}  // namespace zol::ui
