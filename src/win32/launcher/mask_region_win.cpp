/*
 * Builds a window region from a mask bitmap. It reads the mask's pixels as 32-bit rows, top row
 * first, through the screen DC and passes them to MaskRegionRuns for the rectangles to keep. It
 * then unions one rectangle region per run into a single region, which the caller owns.
 */
#include "win32/launcher/mask_region_win.h"

#include <cstdint>
#include <vector>

#include "core/launcher/mask_region.h"

HRGN RegionFromMask(HBITMAP mask) {
  BITMAP info{};
  if (GetObjectW(mask, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
  const int width = info.bmWidth;
  const int height = info.bmHeight;

  // Read as 32-bit rows, top row first: 0x00RRGGBB per pixel.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  // A negative height asks GetDIBits for top-down rows, so row 0 of `pixels` is the mask's top row
  // and run rectangles use top-based coordinates.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, mask, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read, such as 10 rows of a 12-row mask, counts as failure, so no runs are built from
  // rows left at zero.
  if (rows != height) return nullptr;

  // This stays null when no run comes back. The first piece becomes the result, and each later
  // piece is merged into it and deleted, so only one region handle leaves the function.
  HRGN region = nullptr;
  for (const Rect& run : MaskRegionRuns({width, height, pixels})) {
    HRGN piece = CreateRectRgn(run.left, run.top, run.right, run.bottom);
    if (region == nullptr) {
      region = piece;
    } else {
      CombineRgn(region, region, piece, RGN_OR);
      DeleteObject(piece);
    }
  }
  return region;
}
