/*
 * Turns configured edge image numbers into source rectangles within the game pictures, then
 * reduces those rectangles to sizes in the member order of EdgeSizes.
 */
#include "core/gamewindow/edge_sprites.h"

#include "core/gamewindow/game_pics.h"

EdgeCuts CutEdgeSprites(std::span<const std::int32_t> edgeImages, std::span<const GamePicInfo> gamePics) {
  EdgeCuts cuts{};
  // Only the first kEdgePieceCount numbers are read. A shorter list, a null lookup, or a picture
  // without positive width and height leaves that cut as EdgeCuts{} made it.
  for (std::size_t i = 0; i < kEdgePieceCount && i < edgeImages.size(); ++i) {
    const GamePicInfo* pic = FindGamePic(edgeImages[i], gamePics);
    if (pic == nullptr || pic->width <= 0 || pic->height <= 0) continue;
    // The cut is placed at the picture's x and y and spans its width and height.
    cuts[i] = RectAt(pic->x, pic->y, {pic->width, pic->height});
  }
  return cuts;
}

EdgeSizes EdgeSizesOf(const EdgeCuts& cuts) {
  const auto size = [&](EdgePiece piece) {
    const Rect& cut = cuts[static_cast<std::size_t>(piece)];
    return Size{cut.Width(), cut.Height()};
  };
  // The list must follow EdgeSizes' member order (top-left, band, top-right, left, right,
  // bottom-left, bottom, bottom-right), since the aggregate is filled by position.
  return {size(EdgePiece::kTopLeft), size(EdgePiece::kBand),       size(EdgePiece::kTopRight),
          size(EdgePiece::kLeft),    size(EdgePiece::kRight),      size(EdgePiece::kBottomLeft),
          size(EdgePiece::kBottom),  size(EdgePiece::kBottomRight)};
}
