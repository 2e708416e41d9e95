#include "windows/graph.h"

#include "core/formatting.h"

namespace zol::windows {
namespace {

constexpr ui::Bitmap::Color kRed = core::RgbToColor({255, 0, 0});
constexpr ui::Bitmap::Color kLightRed = core::RgbToColor({255, 180, 180});

/// What is painted of one column, in the bitmap's numbers.
struct Segment {
  int column;
  int from;
  int to;
};

std::vector<Segment> SegmentsOf(const Graph& graph) {
  const int average = graph.HeightOf(graph.summary.average);
  std::vector<Segment> segments;
  int column = 0;
  for (const double time : graph.seconds) {
    ++column;
    if (time <= 0) continue;
    const int height = graph.HeightOf(time);
    const int from = std::max(graph.height - height, 1);
    switch (graph.style) {
      case GraphStyle::Bars:
        segments.push_back({column, from, graph.height});
        break;
      case GraphStyle::AboveAverage:
        if (height > average) segments.push_back({column, from, graph.height - average});
        break;
      case GraphStyle::Marks:  // The bitmap refuses one that would reach below the axis.
        segments.push_back({column, from, graph.height - height + 2});
        break;
    }
  }
  return segments;
}

/// The top of the lowest bar, if the block is full and none of its columns is empty.
std::optional<int> CommonBandOf(const Graph& graph, const std::vector<Segment>& bars) {
  if (bars.empty() || std::ssize(bars) != std::min(graph.summary.count, graph.width)) return {};
  return std::ranges::max(bars, {}, &Segment::from).from;
}

}  // namespace

int Graph::HeightOf(double time) const {
  constexpr double kSlack = 1e-6;  // A whole number of pixels must not be rounded down.
  const double origin = zoom && summary.longest > summary.shortest ? summary.shortest : 0;
  const double share = queries::Quotient(time - origin, summary.longest - origin);
  return share > 0 ? static_cast<int>(std::min(share, 1.0) * (height - headroom) + kSlack) : 0;
}

bool GenerateGraf(const Graph& graph, ui::Bitmap::Color background, ui::Bitmap& bitmap,
                  const std::function<void(GraphStep)>& done) {
  if (!bitmap.New(graph.width, graph.height, 24)) return false;
  bitmap.FillGradient(1, graph.height, 1, graph.width, background, kLightRed);
  done(GraphStep::Blank);

  const std::vector<Segment> segments = SegmentsOf(graph);
  done(GraphStep::GenerateData);
  if (graph.seconds.empty()) return true;

  std::optional<int> band;
  if (graph.style == GraphStyle::Bars) {
    band = CommonBandOf(graph, segments);
    done(GraphStep::AnalyzeData);
  }
  if (band) {
    bitmap.FillSolid(*band, graph.height, 1, segments.back().column, kRed);
    done(GraphStep::GenerateBase);
  }
  for (const auto [column, from, to] : segments) {
    bitmap.PutHLine(column, from, band ? *band - 1 : to, kRed);
  }
  done(GraphStep::GenerateOthers);
  return true;
}

}  // namespace zol::windows
