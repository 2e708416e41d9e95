#include "ui/arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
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

std::int64_t Area(const QRect& rect) { return std::int64_t{rect.width()} * rect.height(); }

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
  std::int64_t crowding = 0;
  for (size_t window = 0; window < rects.size(); ++window) {
    crowding += Area(rects[window]) - Area(rects[window].intersected({QPoint(), room}));
    for (size_t other = window + 1; other < rects.size(); ++other) {
      crowding += Area(rects[window].intersected(rects[other]));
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

/// Side by side, where the windows fit at their least sizes: the arrangement and its crowding.
std::pair<std::vector<QRect>, std::int64_t> SideBySide(std::span<const QSize> least, QSize room) {
  const int count = static_cast<int>(least.size());
  // Less crowding first, then more room for the most cramped window.
  const auto score = [&](const std::vector<QRect>& rects) {
    return std::pair(Crowding(rects, room), -Ease(rects, least));
  };
  std::vector<QRect> best = Place(EvenGrid(count), least, room);
  auto best_score = score(best);
  if (best_score.first == 0) return {best, 0};
  for (int columns = 1; columns <= count; ++columns) {
    std::vector<QRect> rects = Place(InColumns(least, columns, room.height()), least, room);
    if (const auto rects_score = score(rects); rects_score < best_score) {
      best = std::move(rects);
      best_score = rects_score;
    }
  }
  return {best, best_score.first};
}

/// Where columns begin that are `whole` wide, the last one `last`: each one at least `least` after
/// the one before it, and no further than the end of that one. What the room leaves over is shared
/// evenly among the gaps; where it is too narrow for that, the columns move left as far as the
/// last one must to end with the room.
std::vector<int> Lefts(std::span<const int> least, std::span<const int> whole, int last, int room) {
  std::vector<int> gaps(least.begin(), least.end());
  int spare = room - last - std::accumulate(gaps.begin(), gaps.end(), 0);
  for (size_t open = gaps.size(); spare > 0 && open > 0;) {
    const int even = std::max(spare / static_cast<int>(open), 1);
    open = 0;
    for (size_t gap = 0; gap < gaps.size() && spare > 0; ++gap) {
      const int more = std::min({even, whole[gap] - gaps[gap], spare});
      gaps[gap] += more;
      spare -= more;
      if (gaps[gap] < whole[gap]) ++open;
    }
  }
  std::vector<int> lefts{0};
  for (const int gap : gaps) lefts.push_back(lefts.back() + gap);
  // Too narrow a room: the columns overlap further, from the right.
  for (size_t column = lefts.size(); column-- > 0;) {
    const int bound = column + 1 < lefts.size() ? lefts[column + 1] : room - last;
    lefts[column] = std::max(std::min(lefts[column], bound), 0);
  }
  return lefts;
}

/// The tops of windows in a column of `room`, from the top, each of `heights` and with a title
/// bar of `titles`: one after the other where they fit. Otherwise each lower one lies over the
/// one above it, which keeps in sight its title bar and as large a share of its height as all of
/// them can keep.
std::vector<int> Tops(std::span<const int> heights, std::span<const int> titles, int room) {
  const size_t count = heights.size();
  const auto tops_keeping = [&](double share) {
    std::vector<int> tops{0};
    for (size_t window = 0; window + 1 < count; ++window) {
      const int step =
          std::max(static_cast<int>(std::ceil(share * heights[window])), titles[window]);
      tops.push_back(tops.back() + std::min(step, heights[window]));
    }
    return tops;
  };
  const auto fits = [&](const std::vector<int>& tops) {
    for (size_t window = 0; window < count; ++window) {
      if (tops[window] + heights[window] > room && tops[window] > 0) return false;
    }
    return true;
  };
  if (std::vector<int> tops = tops_keeping(0); !fits(tops)) {
    // Too many for their titles: the lowest ones end with the room, over the titles above them.
    for (size_t window = 0; window < count; ++window) {
      tops[window] = std::min(tops[window], std::max(room - heights[window], 0));
    }
    return tops;
  }
  // The share that each one keeps, to a thousandth.
  int low = 0;
  int high = 1000;
  while (low < high) {
    const int share = (low + high + 1) / 2;
    if (fits(tops_keeping(share / 1000.0))) {
      low = share;
    } else {
      high = share - 1;
    }
  }
  return tops_keeping(low / 1000.0);
}

/// Where the windows must overlap, in these columns: each at its least size, the tallest at the
/// top of each column, the active one, the first, at the foot of its own.
std::vector<QRect> Crowded(std::span<const TileWindow> windows, Columns columns, QSize room) {
  std::vector<int> titles;
  std::vector<int> widths;
  for (std::vector<int>& column : columns) {
    std::ranges::stable_sort(column, std::greater(), [&](int window) {
      return std::pair(window != 0, windows[window].least.height());
    });
    int title = 0;
    int width = 0;
    for (const int window : column) {
      title =
          std::max(title, std::min(windows[window].title.width(), windows[window].least.width()));
      width = std::max(width, windows[window].least.width());
    }
    titles.push_back(title);
    widths.push_back(width);
  }
  const std::vector<int> lefts =
      Lefts(std::span(titles).first(titles.size() - 1), widths, widths.back(), room.width());
  std::vector<QRect> rects(windows.size());
  for (size_t column = 0; column < columns.size(); ++column) {
    std::vector<int> heights;
    std::vector<int> title_heights;
    for (const int window : columns[column]) {
      heights.push_back(windows[window].least.height());
      title_heights.push_back(windows[window].title.height());
    }
    const std::vector<int> tops = Tops(heights, title_heights, room.height());
    for (size_t row = 0; row < tops.size(); ++row) {
      const int window = columns[column][row];
      rects[window] = {QPoint(lefts[column], tops[row]), windows[window].least};
    }
  }
  return rects;
}

/// The area that these rectangles cover together.
std::int64_t UnionArea(std::span<const QRect> rects) {
  std::vector<int> xs;
  std::vector<int> ys;
  for (const QRect& rect : rects) {
    xs.insert(xs.end(), {rect.left(), rect.right() + 1});
    ys.insert(ys.end(), {rect.top(), rect.bottom() + 1});
  }
  std::ranges::sort(xs);
  std::ranges::sort(ys);
  std::int64_t area = 0;
  for (size_t x = 0; x + 1 < xs.size(); ++x) {
    for (size_t y = 0; y + 1 < ys.size(); ++y) {
      const QRect cell(QPoint(xs[x], ys[y]), QPoint(xs[x + 1] - 1, ys[y + 1] - 1));
      if (cell.isEmpty()) continue;
      if (std::ranges::any_of(rects, [&](const QRect& rect) { return rect.contains(cell); })) {
        area += Area(cell);
      }
    }
  }
  return area;
}

/// How well an arrangement keeps the windows in sight, the better the smaller: first the titles
/// that other windows cover, then less of the window that is the least in sight, then less of all.
std::tuple<int, double, std::int64_t> Sight(std::span<const QRect> rects,
                                            std::span<const TileWindow> windows, QSize room) {
  const std::vector<size_t> stack = StackingOrder(rects, 0);
  const QRect whole(QPoint(), room);
  int titles_covered = 0;
  double least_share = 1;
  std::vector<QRect> above;
  for (size_t level = stack.size(); level-- > 0;) {
    const size_t window = stack[level];
    const QRect rect = rects[window].intersected(whole);
    const QRect title =
        QRect(rects[window].topLeft(), windows[window].title).intersected(rects[window]);
    std::vector<QRect> over;
    for (const QRect& other : above) {
      if (other.intersects(title)) ++titles_covered;
      if (other.intersects(rect)) over.push_back(other.intersected(rect));
    }
    const std::int64_t area = std::max<std::int64_t>(Area(rects[window]), 1);
    least_share = std::min(least_share, double(Area(rect) - UnionArea(over)) / area);
    above.push_back(rect);
  }
  return {titles_covered, -least_share, -UnionArea(rects)};
}

/// Ways to cut the windows other than the first into columns, by their places in the list: where
/// they are few, every cut of them in the order of their least widths, widest first, into runs;
/// otherwise the cheapest cut into each number of columns.
std::vector<Columns> Cuts(std::span<const TileWindow> windows, int room_height) {
  constexpr int kEveryCutUpTo = 8;
  std::vector<QSize> others;
  for (const TileWindow& window : windows.subspan(1)) others.push_back(window.least);
  const int count = static_cast<int>(others.size());
  if (count == 0) return {Columns()};
  std::vector<Columns> cuts;
  if (count <= kEveryCutUpTo) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 1);
    std::ranges::stable_sort(order, std::greater(),
                             [&](int window) { return windows[window].least.width(); });
    for (unsigned ends = 0; ends < 1U << (count - 1); ++ends) {
      Columns cut{{}};
      for (int place = 0; place < count; ++place) {
        cut.back().push_back(order[place]);
        if (ends & (1U << place)) cut.emplace_back();
      }
      cuts.push_back(std::move(cut));
    }
    return cuts;
  }
  for (int columns = 1; columns <= count; ++columns) {
    Columns cut = InColumns(others, columns, room_height);
    for (std::vector<int>& column : cut) {
      for (int& window : column) ++window;
    }
    cuts.push_back(std::move(cut));
  }
  return cuts;
}

/// Where no arrangement in columns gives each window its least size: see `TileRects`.
std::vector<QRect> Overlapping(std::span<const TileWindow> windows, QSize room) {
  std::vector<QRect> best;
  std::tuple<int, double, std::int64_t> best_sight;
  const auto consider = [&](const Columns& columns) {
    std::vector<QRect> rects = Crowded(windows, columns, room);
    if (const auto sight = Sight(rects, windows, room); best.empty() || sight < best_sight) {
      best = std::move(rects);
      best_sight = sight;
    }
  };
  for (Columns& columns : Cuts(windows, room.height())) {
    // The active window alone in a column of its own on the right, or at the foot of another.
    for (std::vector<int>& column : columns) {
      column.push_back(0);
      consider(columns);
      column.pop_back();
    }
    columns.push_back({0});
    consider(columns);
  }
  return best;
}

}  // namespace

std::vector<QRect> TileRects(std::span<const TileWindow> windows, QSize room) {
  if (windows.empty()) return {};
  std::vector<QSize> least;
  for (const TileWindow& window : windows) least.push_back(window.least);
  auto [rects, crowding] = SideBySide(least, room);
  return crowding == 0 ? std::move(rects) : Overlapping(windows, room);
}

std::vector<size_t> StackingOrder(std::span<const QRect> places, size_t active) {
  std::vector<size_t> order(places.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [&](size_t index) {
    return std::tuple(index == active, places[index].left(), places[index].top());
  });
  return order;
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
