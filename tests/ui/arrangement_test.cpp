/*
 * Checks the pure arithmetic that places windows, with no window on the screen: Share divides a
 * length, TileRects lays windows side by side or above each other, and CascadeRects staggers them.
 * The expected places are exact pixels, so they also fix which part gets the remainder of a
 * division.
 */
#include "ui/arrangement.h"

#include <gmock/gmock.h>

namespace zol::ui {
namespace {

using testing::ElementsAreArray;

/// Windows of these least sizes, whose captions end two thirds across their title bars.
std::vector<TileWindow> Windows(const std::vector<QSize>& least) {
  std::vector<TileWindow> windows;
  for (const QSize size : least) windows.push_back({size, {size.width() * 2 / 3, 24}});
  return windows;
}

TEST(Arrangement, ShareGivesEvenPartsButNeverLessThanAPartNeeds) {
  const struct {
    std::vector<int> least;
    int room;
    std::vector<int> shares;
  } kCases[]{
      {{100, 100}, 400, {200, 200}},
      {{100, 100, 100}, 400, {133, 133, 134}},  // The last takes what the division leaves.
      {{300, 50}, 400, {300, 100}},             // One needs more than an even part.
      {{250, 200, 50}, 600, {250, 200, 150}},   // Held in two rounds.
      {{300, 300}, 400, {300, 300}},            // Too little room: each what it needs.
      {{}, 400, {}},
  };
  for (const auto& [least, room, shares] : kCases) {
    EXPECT_THAT(Share(least, room), ElementsAreArray(shares)) << testing::PrintToString(least);
  }
}

TEST(Arrangement, TilesThreeWindowsWithTheFirstAloneInItsColumn) {
  // Half the room is 699 wide and 376 high, enough for each of these least sizes, so the columns
  // stay even.
  const std::vector<QSize> least{{500, 250}, {500, 360}, {600, 360}};
  EXPECT_THAT(TileRects(Windows(least), {1398, 752}),
              ElementsAreArray(
                  {QRect(0, 0, 699, 752), QRect(699, 0, 699, 376), QRect(699, 376, 699, 376)}));
}

TEST(Arrangement, TilesInTheColumnsThatGiveEachWindowItsLeastSizeOrKeepTheTitlesInSight) {
  const struct {
    const char* what;
    std::vector<QSize> least;
    QSize room;
    std::vector<QRect> places;
  } kCases[]{
      {"The even grid would be too wide: the two widest share a column",
       {{697, 256}, {622, 256}, {494, 365}, {764, 365}},
       {1398, 800},
       {{0, 0, 764, 400}, {764, 0, 634, 400}, {764, 400, 634, 400}, {0, 400, 764, 400}}},
      {"The even grid would be too high: all in one column",
       {{300, 100}, {300, 100}, {300, 100}, {300, 100}},
       {500, 450},
       {{0, 0, 500, 112}, {0, 112, 500, 112}, {0, 224, 500, 112}, {0, 336, 500, 114}}},
      {"Too small for any: each at its least size, the active one over the others, and each title "
       "in sight up to where its caption ends",
       {{600, 300}, {600, 300}, {600, 300}},
       {1000, 500},
       {{400, 200, 600, 300}, {0, 0, 600, 300}, {400, 0, 600, 300}}},
      {"Too small for any: side by side rather than one above the other",
       {{300, 400}, {300, 400}},
       {500, 500},
       {{200, 0, 300, 400}, {0, 0, 300, 400}}},
  };
  for (const auto& [what, least, room, places] : kCases) {
    EXPECT_THAT(TileRects(Windows(least), room), ElementsAreArray(places)) << what;
  }
}

TEST(Arrangement, CascadesWithSmallerStepsWhereTheRoomIsShort) {
  const std::vector<QSize> least(4, {600, 360});
  const std::vector<QSize> wanted(4, {900, 600});
  const std::vector<QRect> places = CascadeRects(least, wanted, {1000, 400}, 30);
  // Across, 900 + 3 * 30 = 990 fits the room, so the step stays whole. Down, three steps of 13
  // leave 400 - 39 = 361 rows for each window.
  ASSERT_EQ(places.size(), 4);
  EXPECT_EQ(places[1].topLeft(), QPoint(30, 13));  // (400 - 360) / 3 rows down, a full step across.
  for (const QRect& place : places) {
    EXPECT_TRUE(QRect(0, 0, 1000, 400).contains(place)) << place.x() << "," << place.y();
    EXPECT_EQ(place.size(), QSize(900, 361));  // As wide as wanted, as high as the room allows.
  }
}

}  // namespace
}  // namespace zol::ui
