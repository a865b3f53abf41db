#include "core/gamewindow/frame_hit_test.h"

#include <gtest/gtest.h>

#include "sample_game_window.h"

namespace {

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

}  // namespace
