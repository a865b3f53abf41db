#include "core/launcher/translucent_placement.h"

#include <gtest/gtest.h>

#include "geometry_printers.h"

namespace {

TEST(TranslucentPlacement, CentresFromTheOuterSize) {
  const struct {
    Size picture;
    Size outer;
    Rect workArea;
    Rect placed;
  } cases[] = {
      // The launcher's captioned template: 3-pixel frame, 22-pixel caption around 640 x 400.
      {{640, 400}, {646, 428}, {0, 0, 1280, 770}, {317, 171, 957, 571}},
      // Without a frame it is the exact centre.
      {{640, 400}, {640, 400}, {0, 0, 1280, 770}, {320, 185, 960, 585}},
      // A work area that does not start at the screen's corner (a taskbar on the left, on top).
      {{640, 400}, {646, 428}, {60, 40, 1280, 800}, {347, 206, 987, 606}},
      // Smaller than the window: halves of negative numbers truncate toward zero.
      {{100, 100}, {107, 101}, {0, 0, 100, 100}, {-3, 0, 97, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenteredTranslucentRect(c.picture, c.outer, c.workArea), c.placed);
  }
}

}  // namespace
