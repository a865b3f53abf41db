#include "win32/packed/crop_bitmap.h"

#include <algorithm>

#include "win32/packed/dib_section.h"

HBITMAP CropBitmap(HBITMAP source, int x, int y, int width, int height) {
  BITMAP sourceInfo{};
  if (source == nullptr || GetObjectW(source, sizeof sourceInfo, &sourceInfo) == 0) return nullptr;
  void* bits = nullptr;
  HBITMAP copy = CreateDibSection32(width, height, &bits);
  if (copy == nullptr) return nullptr;

  // Only the part inside the source is copied; the rest of the new section stays zero,
  // whatever a platform would read from outside a bitmap.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, sourceInfo.bmWidth));
  const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, sourceInfo.bmHeight));
  if (left >= right || top >= bottom) return copy;

  HDC sourceDc = CreateCompatibleDC(nullptr);
  HDC copyDc = CreateCompatibleDC(sourceDc);
  HGDIOBJ oldSource = sourceDc != nullptr ? SelectObject(sourceDc, source) : nullptr;
  HGDIOBJ oldCopy = copyDc != nullptr ? SelectObject(copyDc, copy) : nullptr;
  // A plain source copy between 32-bit bitmaps moves all four bytes of each pixel.
  const bool copied = oldSource != nullptr && oldCopy != nullptr &&
                      BitBlt(copyDc, left - x, top - y, right - left, bottom - top, sourceDc, left, top, SRCCOPY);
  if (oldCopy != nullptr) SelectObject(copyDc, oldCopy);
  if (oldSource != nullptr) SelectObject(sourceDc, oldSource);
  if (copyDc != nullptr) DeleteDC(copyDc);
  if (sourceDc != nullptr) DeleteDC(sourceDc);
  if (!copied) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}
