#include "core/launcher/mask_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry_printers.h"

namespace {

TEST(MaskRegion, RunsOfEveryRow) {
  constexpr std::uint32_t o = kMaskOutsideColour;
  constexpr std::uint32_t b = 0x000000;
  // A different top byte does not make a pixel part of the button.
  constexpr std::uint32_t oa = 0xFFFF00FF;
  const std::uint32_t pixels[] = {
      o, b, b,        o, b,  //
      b, b, 0xFE00FF, b, b,  // magenta off by one is inside
      o, o, oa,       o, o,  //
      b, o, b,        o, b,
  };
  const std::vector<Rect> runs = MaskRegionRuns({5, 4, pixels});
  EXPECT_EQ(runs, (std::vector<Rect>{
                      {1, 0, 3, 1},
                      {4, 0, 5, 1},
                      {0, 1, 5, 2},
                      {0, 3, 1, 4},
                      {2, 3, 3, 4},
                      {4, 3, 5, 4},
                  }));
}

TEST(MaskRegion, MasksThatDoNotAddUp) {
  const std::uint32_t pixels[6] = {};
  EXPECT_TRUE(MaskRegionRuns({3, 3, pixels}).empty());  // fewer pixels than rows need
  EXPECT_TRUE(MaskRegionRuns({0, 3, pixels}).empty());
  EXPECT_TRUE(MaskRegionRuns({3, -1, pixels}).empty());
  EXPECT_EQ(MaskRegionRuns({3, 2, pixels}).size(), 2u);
}

}  // namespace
