/*
 * Checks window sizing rules: the sizing command and cursor for each hit zone, growing a proposed
 * rectangle to the minimum, moving the edges of a dragged zone, and limiting the minimum to the
 * work area.
 */
#include "core/gamewindow/frame_sizing.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "core/gamewindow/frame_hit_test.h"
#include "geometry_printers.h"

namespace {

// Command codes rise by one in the order left, right, top, top-left, top-right, bottom,
// bottom-left, bottom-right. Diagonal cursors pair opposite corners. Client, caption and any other
// hit code give no command and the arrow cursor.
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

// Left and top are kept as proposed, and right and bottom become left plus minimum width and top
// plus minimum height. For example, 300 + 1000 gives a right edge of 1300, and 200 + 640 gives a
// bottom edge of 840.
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

// Only the edges named by the zone take the delta. Top-right, for example, moves the top by +20
// and the right edge by -30, so 690 stays and 1100 becomes 1070.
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

// Each axis takes the smaller of the configured size and the work area: 800 instead of 1000, and
// 560 instead of 640.
TEST(FrameSizing, MinimumNeverExceedsTheWorkArea) {
  EXPECT_EQ(MinimumTrackSize({1000, 640}, {1920, 1040}), (Size{1000, 640}));
  EXPECT_EQ(MinimumTrackSize({1000, 640}, {800, 560}), (Size{800, 560}));
}

}  // namespace
