#include "core/launcher/image_tiling.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry_printers.h"

namespace {

TEST(ImageTiling, RowByRowWithTheLastRowAndColumnCut) {
  EXPECT_EQ(TileRects({10, 8}, {5, 5, 30, 17}), (std::vector<Rect>{
                                                    {5, 5, 15, 13},
                                                    {15, 5, 25, 13},
                                                    {25, 5, 30, 13},
                                                    {5, 13, 15, 17},
                                                    {15, 13, 25, 17},
                                                    {25, 13, 30, 17},
                                                }));
  // A picture larger than the area: one copy of its top-left part.
  EXPECT_EQ(TileRects({100, 100}, {0, 0, 30, 20}), (std::vector<Rect>{{0, 0, 30, 20}}));
  // Nothing to tile with, or nowhere to tile: no copies (and no endless loop).
  EXPECT_TRUE(TileRects({0, 8}, {0, 0, 30, 20}).empty());
  EXPECT_TRUE(TileRects({10, -1}, {0, 0, 30, 20}).empty());
  EXPECT_TRUE(TileRects({10, 8}, {0, 0, 0, 20}).empty());
}

}  // namespace
