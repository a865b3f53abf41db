/*
 * Scans the mask row by row and collects each maximal run of inside pixels as a one-pixel-high
 * rectangle.
 */
#include "core/launcher/mask_region.h"

std::vector<Rect> MaskRegionRuns(const MaskPixels& mask, std::uint32_t outside) {
  std::vector<Rect> runs;
  if (mask.width <= 0 || mask.height <= 0) return runs;
  const auto width = static_cast<std::size_t>(mask.width);
  // Dividing rather than multiplying cannot overflow; pixels past the last row are ignored.
  if (mask.pixels.size() / width < static_cast<std::size_t>(mask.height)) return runs;

  const auto isInside = [&](int x, int y) {
    // Only the low 24 bits count; e.g. 0x12FF00FF against 0xFF00FF is outside.
    return ((mask.pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] ^ outside) & 0xFFFFFF) != 0;
  };
  for (int y = 0; y < mask.height; ++y) {
    int x = 0;
    while (x < mask.width) {
      if (!isInside(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < mask.width && isInside(x, y)) ++x;
      runs.push_back({start, y, x, y + 1});
    }
  }
  return runs;
}
