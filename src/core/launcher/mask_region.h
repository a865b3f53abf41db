#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/launcher/geometry.h"

// A mask picture as rows of pixels, top row first, each pixel 0x00RRGGBB (the top byte
// is ignored).
struct MaskPixels {
  int width = 0;
  int height = 0;
  std::span<const std::uint32_t> pixels;
};

// Magenta: the mask colour that lies outside the button.
inline constexpr std::uint32_t kMaskOutsideColour = 0xFF00FF;

// The shape of a masked button: for each row, every horizontal run of pixels whose colour
// differs from `outside`, as a rectangle one pixel high, in row order and left to right.
// Their union covers exactly those pixels. A mask whose pixels do not fill its rows gives
// no runs.
std::vector<Rect> MaskRegionRuns(const MaskPixels& mask, std::uint32_t outside = kMaskOutsideColour);
