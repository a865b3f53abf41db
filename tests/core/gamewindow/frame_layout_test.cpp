#include <gtest/gtest.h>

#include "gamewindow/edge_sprites.h"
#include "gamewindow/frame_hit_test.h"
#include "gamewindow/frame_layout.h"
#include "gamewindow/frame_sizing.h"
#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

TEST(EdgeSprites, SampleSpritesAreCutFromTheirRecords) {
  const EdgeCuts cuts = CutEdgeSprites(SampleEdgeImages(), SampleGamePics());
  EXPECT_EQ(cuts[static_cast<std::size_t>(EdgePiece::kTopLeft)], (Rect{0, 0, 6, 27}));
  EXPECT_EQ(cuts[static_cast<std::size_t>(EdgePiece::kBottomRight)], (Rect{42, 0, 46, 5}));

  const EdgeSizes sizes = EdgeSizesOf(cuts);
  const EdgeSizes expected = SampleEdgeSizes();
  const std::pair<Size, Size> pieces[] = {
      {sizes.topLeft, expected.topLeft},   {sizes.band, expected.band},
      {sizes.topRight, expected.topRight}, {sizes.left, expected.left},
      {sizes.right, expected.right},       {sizes.bottomLeft, expected.bottomLeft},
      {sizes.bottom, expected.bottom},     {sizes.bottomRight, expected.bottomRight},
  };
  for (std::size_t i = 0; i < std::size(pieces); ++i) EXPECT_EQ(pieces[i].first, pieces[i].second) << "piece " << i;
}

TEST(EdgeSprites, UnnamedOrShapelessRecordsGiveEmptySprites) {
  std::vector<GamePicInfo> pics = SampleGamePics();
  pics[13].width = -3;  // gamePic14, the right edge
  pics[14].height = 0;  // gamePic15, the bottom-left corner
  // Default 9 is a button sprite, 0, -1 and 18 name nothing; only seven values are given.
  const std::vector<std::int32_t> edgeImages = {9, 0, -1, 18, 14, 15, 16};
  const EdgeCuts cuts = CutEdgeSprites(edgeImages, pics);
  const Rect expected[] = {{136, 125, 184, 147}, {}, {}, {}, {}, {}, {38, 0, 40, 3}, {}};
  for (std::size_t i = 0; i < kEdgePieceCount; ++i) EXPECT_EQ(cuts[i], expected[i]) << "piece " << i;
}

TEST(FrameHitTest, SampleFrameZones) {
  const Rect window{100, 50, 1100, 690};
  const EdgeSizes edges = SampleEdgeSizes();
  struct Case {
    Point point;
    bool framed;
    int expected;
  };
  const Case cases[] = {
      {{105, 70}, true, kHitTopLeft},  // 5 right of the left edge, 20 below the top: in the corner
      {{106, 77}, true, kHitTopLeft},
      {{107, 70}, true, kHitClient},  // the band between the corners moves, it does not size
      {{600, 50}, true, kHitClient},  // no top edge
      {{103, 78}, true, kHitLeft},
      {{104, 78}, true, kHitClient},
      {{1094, 77}, true, kHitTopRight},
      {{1093, 60}, true, kHitClient},
      {{1097, 400}, true, kHitRight},
      {{1096, 400}, true, kHitClient},
      {{104, 685}, true, kHitBottomLeft},
      {{105, 685}, true, kHitClient},  // the bottom edge is less deep than its corners
      {{105, 687}, true, kHitBottom},
      {{1096, 685}, true, kHitBottomRight},
      {{600, 687}, true, kHitBottom},
      {{600, 686}, true, kHitClient},
      {{600, 400}, true, kHitClient},
      // Maximised and full screen: never resizable.
      {{105, 70}, false, kHitClient},
      {{1097, 400}, false, kHitClient},
      {{1096, 685}, false, kHitClient},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestFrame(c.point, window, edges, c.framed), c.expected)
        << "(" << c.point.x << ", " << c.point.y << ") framed " << c.framed;
  }
}

TEST(FrameSizing, SizingCommandsAndCursorsByHit) {
  struct Case {
    int hit;
    std::optional<int> command;
    FrameCursor cursor;
  };
  const Case cases[] = {
      {kHitLeft, 0xF001, FrameCursor::kSizeWestEast},
      {kHitRight, 0xF002, FrameCursor::kSizeWestEast},
      {kHitTop, 0xF003, FrameCursor::kSizeNorthSouth},
      {kHitTopLeft, 0xF004, FrameCursor::kSizeNorthWestSouthEast},
      {kHitTopRight, 0xF005, FrameCursor::kSizeNorthEastSouthWest},
      {kHitBottom, 0xF006, FrameCursor::kSizeNorthSouth},
      {kHitBottomLeft, 0xF007, FrameCursor::kSizeNorthEastSouthWest},
      {kHitBottomRight, 0xF008, FrameCursor::kSizeNorthWestSouthEast},
      {kHitClient, std::nullopt, FrameCursor::kArrow},
      {kHitCaption, std::nullopt, FrameCursor::kArrow},
      {9, std::nullopt, FrameCursor::kArrow},
      {18, std::nullopt, FrameCursor::kArrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizingCommandForHit(c.hit), c.command) << c.hit;
    EXPECT_EQ(CursorForHit(c.hit), c.cursor) << c.hit;
  }
}

TEST(FrameSizing, ClampAlwaysMovesTheRightAndBottomEdges) {
  const Size minimum{1000, 640};
  const std::pair<Rect, Rect> cases[] = {
      // The left edge dragged right past the minimum: the right edge moves out instead.
      {{300, 50, 1100, 690}, {300, 50, 1300, 690}},
      // The top edge dragged down: the bottom edge moves down.
      {{100, 200, 1100, 690}, {100, 200, 1100, 840}},
      // The bottom-right corner dragged in on both axes.
      {{100, 50, 900, 500}, {100, 50, 1100, 690}},
      // Large enough already.
      {{100, 50, 1200, 800}, {100, 50, 1200, 800}},
      {{100, 50, 1100, 690}, {100, 50, 1100, 690}},
  };
  for (const auto& [proposed, expected] : cases) EXPECT_EQ(ClampSizing(proposed, minimum), expected);
}

TEST(FrameSizing, DraggedZonesMoveOnlyTheirEdges) {
  const Rect start{100, 50, 1100, 690};
  const Point delta{-30, 20};
  const std::pair<int, Rect> cases[] = {
      {kHitLeft, {70, 50, 1100, 690}},
      {kHitRight, {100, 50, 1070, 690}},
      {kHitTop, {100, 70, 1100, 690}},
      {kHitBottom, {100, 50, 1100, 710}},
      {kHitTopLeft, {70, 70, 1100, 690}},
      {kHitTopRight, {100, 70, 1070, 690}},
      {kHitBottomLeft, {70, 50, 1100, 710}},
      {kHitBottomRight, {100, 50, 1070, 710}},
      // The band and the page area are no frame zones.
      {kHitClient, start},
      {kHitCaption, start},
  };
  for (const auto& [hit, expected] : cases) EXPECT_EQ(DragFrameZone(start, hit, delta), expected) << hit;
}

TEST(FrameSizing, MinimumNeverExceedsTheWorkArea) {
  EXPECT_EQ(MinimumTrackSize({1000, 640}, {1920, 1040}), (Size{1000, 640}));
  EXPECT_EQ(MinimumTrackSize({1000, 640}, {800, 560}), (Size{800, 560}));
}

TEST(FrameLayout, ButtonsCountFromTheRightEdge) {
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  const EdgeSizes edges = SampleEdgeSizes();
  // gamebutton1: x = -28, the 28 x 26 close button.
  const FrameLayout maximized = LayoutFrame({1000, 640}, true, edges, buttons);
  EXPECT_EQ(maximized.buttons[0], (Rect{972, 0, 1000, 26}));
  const FrameLayout normal = LayoutFrame({1000, 640}, false, edges, buttons);
  EXPECT_EQ(normal.buttons[0], (Rect{969, 0, 997, 26}));
  // gamebutton10: the 48 x 22 GS button at x = -396, y = 2.
  EXPECT_EQ(normal.buttons[9], (Rect{601, 2, 649, 24}));
  EXPECT_EQ(normal.buttons.size(), buttons.size());
}

TEST(FrameLayout, PageAreaForEachState) {
  const EdgeSizes edges = SampleEdgeSizes();
  struct Case {
    Size window;
    bool maximized;
    std::optional<Rect> page;
  };
  const Case cases[] = {
      // Normal: from (3, 27), (W - 6) x (H - 30).
      {{1000, 640}, false, Rect{3, 27, 997, 637}},
      {{1000, 640}, true, Rect{0, 27, 1000, 640}},
      {{1000, 31}, false, Rect{3, 27, 997, 28}},
      // No height left: the page area stays where it is.
      {{1000, 30}, false, std::nullopt},
      {{1000, 27}, true, std::nullopt},
      {{1000, 10}, true, std::nullopt},
      // Narrower than the side edges: no negative width.
      {{4, 100}, false, Rect{3, 27, 3, 97}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutFrame(c.window, c.maximized, edges, {}).pageArea, c.page)
        << c.window.width << " x " << c.window.height << (c.maximized ? " maximised" : " normal");
  }
}

TEST(FrameLayout, InitialPageAreaLiesInsideTheEdgesOfTheWorkArea) {
  EXPECT_EQ(InitialPageArea({1920, 1040}, SampleEdgeSizes()), (Rect{3, 27, 1917, 1037}));
}

TEST(FrameLayout, PiecesOfTheFrame) {
  const EdgeSizes edges = SampleEdgeSizes();
  const std::vector<PiecePlacement> maximized = FramePieces({1000, 640}, true, edges);
  ASSERT_EQ(maximized.size(), 1u);
  EXPECT_EQ(maximized[0].piece, EdgePiece::kBand);
  EXPECT_EQ(maximized[0].place, (Rect{0, 0, 1000, 27}));

  const std::vector<PiecePlacement> normal = FramePieces({1000, 640}, false, edges);
  const PiecePlacement expected[] = {
      {EdgePiece::kTopLeft, {0, 0, 6, 27}},
      {EdgePiece::kTopRight, {994, 0, 1000, 27}},
      {EdgePiece::kBand, {6, 0, 994, 27}},
      {EdgePiece::kLeft, {0, 27, 3, 635}},
      {EdgePiece::kRight, {997, 27, 1000, 635}},
      {EdgePiece::kBottomLeft, {0, 635, 4, 640}},
      {EdgePiece::kBottomRight, {996, 635, 1000, 640}},
      {EdgePiece::kBottom, {4, 637, 996, 640}},
  };
  ASSERT_EQ(normal.size(), std::size(expected));
  for (std::size_t i = 0; i < normal.size(); ++i) {
    EXPECT_EQ(normal[i].piece, expected[i].piece) << i;
    EXPECT_EQ(normal[i].place, expected[i].place) << i;
  }
}

}  // namespace
