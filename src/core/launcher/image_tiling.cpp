/*
 * Computes the rectangles a picture fills when it is repeated over an area.
 */
#include "core/launcher/image_tiling.h"

#include <algorithm>

std::vector<Rect> TileRects(Size image, Rect area) {
  std::vector<Rect> tiles;
  if (image.width <= 0 || image.height <= 0) return tiles;
  for (int top = area.top; top < area.bottom; top += image.height) {
    for (int left = area.left; left < area.right; left += image.width) {
      // A 100-wide picture over left 0 to right 250 gives tiles 0–100, 100–200 and 200–250; an
      // empty area gives none, because the loops never run.
      tiles.push_back({left, top, std::min(left + image.width, area.right), std::min(top + image.height, area.bottom)});
    }
  }
  return tiles;
}
