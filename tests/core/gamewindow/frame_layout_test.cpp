/*
 * Checks frame layout for the game window: title bar buttons placed from the right edge, the page
 * area for normal and maximised windows, the initial page area on the work area, and which edge
 * pieces are drawn where.
 */
#include "core/gamewindow/frame_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

// A negative button x counts from the right edge. When maximised, that edge is the window width,
// so 1000 - 28 = 972. In the normal state, it sits inside the 3-pixel right edge, so 997 - 28 =
// 969. For button ten, 997 - 396 = 601, which is 48 wide and spans y 2 to 24.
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

// A maximised window keeps only the 27-pixel band above the page. A normal height of 31 leaves one
// row, from 27 to 28. At 30, no rows remain, so nullopt is returned. A width of 4 would put the
// right side at 1, left of 3, so it is held at 3.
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

// On a 1920 x 1040 work area, this gives the same result as the normal layout: inset 3 on the
// left, right and bottom, and 27 at the top.
TEST(FrameLayout, InitialPageAreaLiesInsideTheEdgesOfTheWorkArea) {
  EXPECT_EQ(InitialPageArea({1920, 1040}, SampleEdgeSizes()), (Rect{3, 27, 1917, 1037}));
}

// A maximised window draws only the band, across the full width. A normal window draws eight
// pieces in this order. The side pieces end at 635, above the 5-pixel-high bottom corners. The
// bottom band is only 3 deep and runs between the 4-pixel-wide bottom corners.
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
  // The size is asserted first so the loop cannot index past the end of expected.
  ASSERT_EQ(normal.size(), std::size(expected));
  for (std::size_t i = 0; i < normal.size(); ++i) {
    EXPECT_EQ(normal[i].piece, expected[i].piece) << i;
    EXPECT_EQ(normal[i].place, expected[i].place) << i;
  }
}

}  // namespace
