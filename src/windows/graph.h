#pragma once

#include <functional>
#include <vector>

#include "queries/series.h"
#include "ui/bitmap.h"

namespace zol::windows {

enum class GraphStyle {
  Bars,          ///< From the axis up to the value.
  AboveAverage,  ///< From the average up to the value.
  Marks,         ///< Three rows at the value.
};

/// One block of a series, with a column of pixels for each time, and how to draw it.
struct Graph {
  std::vector<double> seconds;     ///< No more than `width`.
  queries::SeriesSummary summary;  ///< Of the whole series, so that all blocks have one scale.
  int width = 0;
  int height = 0;
  int headroom = 0;  ///< The rows that the scale leaves out at the top.
  GraphStyle style = GraphStyle::Bars;
  bool zoom = false;  ///< The scale starts at the shortest time, unless that is also the longest.

  /// In pixels above the axis. A time below the start of the scale lies on the axis.
  int HeightOf(double time) const;
};

/// The steps of a drawing, in their order. Only bars have a base that they share.
enum class GraphStep { Blank, GenerateData, AnalyzeData, GenerateBase, GenerateOthers };

/// Draws the graph in red, over a gradient from `background`, and tells `done` of each step that it
/// has taken. False when there can be no bitmap of that size.
bool GenerateGraf(const Graph& graph, ui::Bitmap::Color background, ui::Bitmap& bitmap,
                  const std::function<void(GraphStep)>& done);

}  // namespace zol::windows
