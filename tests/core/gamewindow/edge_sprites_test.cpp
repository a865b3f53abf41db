/*
 * Checks that edge sprites are cut from the picture records named by the edge image list, and that
 * the sizes derived from those cuts match the sample frame's sizes.
 */
#include "core/gamewindow/edge_sprites.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

// Cuts are indexed by EdgePiece. Each of the eight derived sizes is compared with the sample's
// sizes, and the index is printed on a mismatch.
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

// Image values are one-based, so 14 names pics[13]. Any value naming no record, any record whose
// width or height is zero or negative, and any piece beyond the seven given values all come out as
// empty rectangles.
TEST(EdgeSprites, UnnamedOrShapelessRecordsGiveEmptySprites) {
  std::vector<GamePicInfo> pics = SampleGamePics();
  pics[13].width = -3;  // gamePic14, the right edge
  pics[14].height = 0;  // gamePic15, the bottom-left corner
  // Default 9 is a button sprite, 0, -1 and 18 name nothing; only seven values are given.
  const std::vector<std::int32_t> edgeImages = {9, 0, -1, 18, 14, 15, 16};
  const EdgeCuts cuts = CutEdgeSprites(edgeImages, pics);
  // Piece 0 uses record 9 even though that record is a button sprite, and piece 6 uses record 16.
  const Rect expected[] = {{136, 125, 184, 147}, {}, {}, {}, {}, {}, {38, 0, 40, 3}, {}};
  for (std::size_t i = 0; i < kEdgePieceCount; ++i) EXPECT_EQ(cuts[i], expected[i]) << "piece " << i;
}

}  // namespace
