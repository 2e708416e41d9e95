#include "windows/graph.h"

#include <gmock/gmock.h>

#include <QImage>

namespace zol::windows {
namespace {

using enum GraphStyle;

/// A whole series in one block, ten rows high.
Graph GraphOf(std::vector<double> seconds, GraphStyle style, bool zoom = false) {
  queries::Times times;
  for (const double time : seconds) times.Add(time);
  return {.seconds = std::move(seconds),
          .summary = {times.count, times.average(), times.longest, times.shortest},
          .width = times.count + 1,
          .height = 10,
          .style = style,
          .zoom = zoom};
}

/// Each column from its foot to its highest red pixel, and a "|" after it.
std::string ColumnsOf(const Graph& graph) {
  ui::Bitmap bitmap;
  EXPECT_TRUE(GenerateGraf(graph, 0xffffff, bitmap, [](GraphStep) {}));
  const QImage image = QImage::fromData(QByteArrayView(bitmap.PictureVal()), "BMP");
  std::string columns;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = image.height() - 1; y >= 0; --y) {
      columns += image.pixelColor(x, y) == Qt::red ? '#' : '.';
    }
    columns.erase(columns.find_last_not_of('.') + 1);
    columns += '|';
  }
  return columns;
}

TEST(Graph, EachStylePaintsItsPartOfAColumn) {
  const std::pair<Graph, const char*> cases[] = {
      {GraphOf({0.3, 1, 0.2}, Bars), "####|##########|###||"},
      {GraphOf({0.3, 0, 1, 0.01}, Bars), "####||##########|#||"},
      {GraphOf({0.1, 0.4, 1, 0.6, 0}, AboveAverage), "||....######|....###|||"},
      {GraphOf({0.1, 0.2, 0.7, 1}, Marks), "|###|.....###|........##||"},
      {GraphOf({0, 0}, Bars), "|||"},
      {GraphOf({}, Bars), "|"},
      // The zoom starts at the shortest time, and has nothing to spread among equal ones.
      {GraphOf({1, 1.1, 1.03}, Bars, true), "#|##########|####||"},
      {GraphOf({2, 0, 2}, Marks, true), "........##||........##||"},
      // The times of 0 take the average below the start of the scale.
      {GraphOf({0, 0, 4, 0, 6, 5}, AboveAverage, true), "||||##########|######||"},
  };
  for (const auto& [graph, columns] : cases) EXPECT_EQ(ColumnsOf(graph), columns);
}

TEST(Graph, HeadroomStaysFreeAboveTheLongestTime) {
  Graph graph = GraphOf({0.7, 0.35}, Bars);
  graph.headroom = 4;
  EXPECT_EQ(ColumnsOf(graph), "#######|####||");
}

TEST(Graph, OnlyAFullBlockOfBarsSharesABase) {
  const auto has_base = [](Graph graph, int count) {
    graph.summary.count = count;
    ui::Bitmap bitmap;
    bool found = false;
    GenerateGraf(graph, 0, bitmap,
                 [&](GraphStep step) { found |= step == GraphStep::GenerateBase; });
    return found;
  };
  EXPECT_TRUE(has_base(GraphOf({1, 2}, Bars), 2));
  EXPECT_FALSE(has_base(GraphOf({1, 2}, Bars), 5));
  EXPECT_FALSE(has_base(GraphOf({1, 0}, Bars), 2));
  EXPECT_FALSE(has_base(GraphOf({1, 1}, Marks), 2));
}

}  // namespace
}  // namespace zol::windows
