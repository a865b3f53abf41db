/*
 * Draws a skin face bitmap into a rectangle in one of three ways. It can tile the picture as
 * TileRects lays it out, combine it with a mask through an off-screen XOR, AND, XOR sequence, or
 * copy it plainly, stretched or at natural size. DrawSkinFace selects the picture into one memory
 * DC that every path reads from, then restores and deletes that DC. Tiling ignores the mask.
 */
#include "win32/launcher/skin_face.h"

#include "core/launcher/image_tiling.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// Copies the picture selected into `source` onto `target` at `to`: stretched to fill it,
// or its top-left part at natural size.
void Copy(HDC target, const RECT& to, HDC source, SIZE size, bool stretched, DWORD rop) {
  const int w = to.right - to.left;
  const int h = to.bottom - to.top;
  if (stretched) {
    StretchBlt(target, to.left, to.top, w, h, source, 0, 0, size.cx, size.cy, rop);
  } else {
    // At natural size, a picture larger than `to` is cut to its top-left w by h.
    BitBlt(target, to.left, to.top, w, h, source, 0, 0, rop);
  }
}

void DrawTiled(HDC dc, HDC source, SIZE size, const RECT& area) {
  const Rect where{area.left, area.top, area.right, area.bottom};
  for (const Rect& tile : TileRects({static_cast<int>(size.cx), static_cast<int>(size.cy)}, where)) {
    // Each tile copies from the picture's origin, so tiles clipped at the far edges show the
    // picture's top-left part.
    BitBlt(dc, tile.left, tile.top, tile.Width(), tile.Height(), source, 0, 0, SRCCOPY);
  }
}

// XOR the picture, AND the mask, XOR the picture again, off screen so that the
// intermediate colours never show.
void DrawMasked(HDC dc, HDC source, SIZE size, HBITMAP mask, bool stretched, const RECT& area) {
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  HDC work = CreateCompatibleDC(dc);
  HDC maskDc = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, w, h);
  if (work != nullptr && maskDc != nullptr && canvas != nullptr) {
    HGDIOBJ oldCanvas = SelectObject(work, canvas);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    const RECT local{0, 0, w, h};
    // Starts from the current background so the mask's white areas keep it. Per pixel, with
    // background b and picture p, a black mask gives ((b^p)&0)^p = p, and a white mask gives
    // ((b^p)&~0)^p = b.
    BitBlt(work, 0, 0, w, h, dc, area.left, area.top, SRCCOPY);
    Copy(work, local, source, size, stretched, SRCINVERT);
    Copy(work, local, maskDc, BitmapSize(mask), stretched, SRCAND);
    Copy(work, local, source, size, stretched, SRCINVERT);
    BitBlt(dc, area.left, area.top, w, h, work, 0, 0, SRCCOPY);
    SelectObject(maskDc, oldMask);
    SelectObject(work, oldCanvas);
  }
  // Each object is freed on its own, so when only some were made, what exists is still released
  // and nothing is drawn.
  if (canvas != nullptr) DeleteObject(canvas);
  if (maskDc != nullptr) DeleteDC(maskDc);
  if (work != nullptr) DeleteDC(work);
}

}  // namespace

void DrawSkinFace(HDC dc, HBITMAP image, HBITMAP mask, DrawMode drawMode, const RECT& area) {
  if (image == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ old = SelectObject(source, image);
  const SIZE size = BitmapSize(image);
  const bool stretched = drawMode == DrawMode::kStretched;
  if (drawMode == DrawMode::kTiled) {
    DrawTiled(dc, source, size, area);
  } else if (mask != nullptr) {
    DrawMasked(dc, source, size, mask, stretched, area);
  } else {
    Copy(dc, area, source, size, stretched, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
}
