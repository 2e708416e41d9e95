#include "ui/arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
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

namespace {

/// The windows of each column from the top, by their places in the list.
using Columns = std::vector<std::vector<int>>;

/// Where parts of these sizes begin along a room: one after the other, or, where they need more
/// than the room, overlapping evenly so that the last one ends with it.
std::vector<int> Starts(std::span<const int> sizes, int room) {
  const int excess = std::max(std::accumulate(sizes.begin(), sizes.end(), 0) - room, 0);
  const auto gaps = std::max<std::int64_t>(std::ssize(sizes) - 1, 1);
  std::vector<int> starts;
  int start = 0;
  for (std::int64_t part = 0; part < std::ssize(sizes); ++part) {
    starts.push_back(std::max(start - static_cast<int>(excess * part / gaps), 0));
    start += sizes[part];
  }
  return starts;
}

/// Each column as wide as the widest of its windows needs, and each window as high as it needs, at
/// least: where each window lies, by its place in the list.
std::vector<QRect> Place(const Columns& columns, std::span<const QSize> least, QSize room) {
  std::vector<int> least_widths;
  for (const std::vector<int>& column : columns) {
    int widest = 0;
    for (const int window : column) widest = std::max(widest, least[window].width());
    least_widths.push_back(widest);
  }
  const std::vector<int> widths = Share(least_widths, room.width());
  const std::vector<int> lefts = Starts(widths, room.width());
  std::vector<QRect> rects(least.size());
  for (size_t column = 0; column < columns.size(); ++column) {
    std::vector<int> least_heights;
    for (const int window : columns[column]) least_heights.push_back(least[window].height());
    const std::vector<int> heights = Share(least_heights, room.height());
    const std::vector<int> tops = Starts(heights, room.height());
    for (size_t row = 0; row < heights.size(); ++row) {
      rects[columns[column][row]] = {lefts[column], tops[row], widths[column], heights[row]};
    }
  }
  return rects;
}

/// The columns of the even grid, the first ones a window short where they do not come out even.
Columns EvenGrid(int count) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(double(count))));
  const int rows = (count + columns - 1) / columns;
  const int short_columns = columns * rows - count;
  Columns grid(columns);
  for (int column = 0, window = 0; column < columns; ++column) {
    for (int row = column < short_columns ? 1 : 0; row < rows; ++row) {
      grid[column].push_back(window++);
    }
  }
  return grid;
}

/// What a column, or a cut into columns, costs: first the pixels by which its windows overlap
/// where they are higher than the room together, then its width.
struct Cost {
  std::int64_t overlap = 0;
  std::int64_t width = 0;

  auto operator<=>(const Cost&) const = default;
  Cost operator+(const Cost& other) const { return {overlap + other.overlap, width + other.width}; }
};

/// The windows in `count` columns. Since a column is as wide as its widest window, the narrowest
/// cut keeps the wide ones together: the windows by their least widths, widest first, are cut
/// into runs, of all such cuts the one whose columns overlap the least, and of those the narrowest.
Columns InColumns(std::span<const QSize> least, int count, int room_height) {
  const int windows = static_cast<int>(least.size());
  std::vector<int> order(windows);
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater(),
                           [&](int window) { return least[window].width(); });
  const auto column_cost = [&](int first, int end) {
    int height = 0;
    for (int index = first; index < end; ++index) height += least[order[index]].height();
    const int width = least[order[first]].width();
    return Cost{std::int64_t{std::max(height - room_height, 0)} * width, width};
  };
  // The cheapest cut of the first `end` windows into `columns` columns, and where its last begins.
  struct Cut {
    std::optional<Cost> cost;
    int last = 0;
  };
  std::vector<std::vector<Cut>> cheapest(count + 1, std::vector<Cut>(windows + 1));
  cheapest[0][0].cost = Cost{};
  for (int columns = 1; columns <= count; ++columns) {
    for (int end = columns; end <= windows; ++end) {
      Cut& best = cheapest[columns][end];
      for (int first = columns - 1; first < end; ++first) {
        const std::optional<Cost>& before = cheapest[columns - 1][first].cost;
        if (!before) continue;
        const Cost cost = *before + column_cost(first, end);
        if (!best.cost || cost < *best.cost) best = {cost, first};
      }
    }
  }
  Columns cut(count);
  for (int column = count, end = windows; column > 0; --column) {
    const int first = cheapest[column][end].last;
    cut[column - 1].assign(order.begin() + first, order.begin() + end);
    end = first;
  }
  // Within each column and from column to column in the order of the list, the first one first.
  for (std::vector<int>& column : cut) std::ranges::sort(column);
  std::ranges::sort(cut);
  return cut;
}

/// How far the windows get in each other's way: the pixels that each pair of them shares, and
/// those that lie outside the room.
std::int64_t Crowding(std::span<const QRect> rects, QSize room) {
  const auto area = [](const QRect& rect) { return std::int64_t{rect.width()} * rect.height(); };
  std::int64_t crowding = 0;
  for (size_t window = 0; window < rects.size(); ++window) {
    crowding += area(rects[window]) - area(rects[window].intersected({QPoint(), room}));
    for (size_t other = window + 1; other < rects.size(); ++other) {
      crowding += area(rects[window].intersected(rects[other]));
    }
  }
  return crowding;
}

/// What the most cramped window gets, as a multiple of its least size.
double Ease(std::span<const QRect> rects, std::span<const QSize> least) {
  double ease = std::numeric_limits<double>::max();
  for (size_t window = 0; window < rects.size(); ++window) {
    ease = std::min({ease, double(rects[window].width()) / std::max(least[window].width(), 1),
                     double(rects[window].height()) / std::max(least[window].height(), 1)});
  }
  return ease;
}

}  // namespace

std::vector<QRect> TileRects(std::span<const QSize> least, QSize room) {
  const int count = static_cast<int>(least.size());
  if (count == 0) return {};
  // Less crowding first, then more room for the most cramped window.
  const auto score = [&](const std::vector<QRect>& rects) {
    return std::pair(Crowding(rects, room), -Ease(rects, least));
  };
  std::vector<QRect> best = Place(EvenGrid(count), least, room);
  auto best_score = score(best);
  if (best_score.first == 0) return best;
  for (int columns = 1; columns <= count; ++columns) {
    std::vector<QRect> rects = Place(InColumns(least, columns, room.height()), least, room);
    if (const auto rects_score = score(rects); rects_score < best_score) {
      best = std::move(rects);
      best_score = rects_score;
    }
  }
  return best;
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
