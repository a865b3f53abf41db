/*
 * Holds one bitmap per frame piece, cropped from the style picture and owned here until it is
 * recut or destroyed, together with each piece's cut size; Paint stretches each whole piece onto
 * the place the layout gives it.
 */
#include "win32/gamewindow/edge_bitmaps.h"

#include "win32/packed/crop_bitmap.h"

EdgeBitmaps::~EdgeBitmaps() {
  for (HBITMAP bitmap : bitmaps_) {
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
}

void EdgeBitmaps::Cut(HBITMAP style, const EdgeCuts& cuts) {
  for (std::size_t i = 0; i < kEdgePieceCount; ++i) {
    // Recutting frees the earlier bitmap first, so repeated Cut calls do not leak the old pieces.
    if (bitmaps_[i] != nullptr) DeleteObject(bitmaps_[i]);
    const Rect& cut = cuts[i];
    bitmaps_[i] = CropBitmap(style, cut.left, cut.top, cut.Width(), cut.Height());
    sizes_[i] = {cut.Width(), cut.Height()};
  }
}

void EdgeBitmaps::Paint(HDC dc, const std::vector<PiecePlacement>& pieces) const {
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ original = nullptr;
  for (const PiecePlacement& p : pieces) {
    const auto i = static_cast<std::size_t>(p.piece);
    if (bitmaps_[i] == nullptr) continue;
    HGDIOBJ previous = SelectObject(source, bitmaps_[i]);
    // Only the first selection returns the memory DC's initial bitmap; it is put back before
    // DeleteDC so that no piece is left selected.
    if (original == nullptr) original = previous;
    StretchBlt(dc, p.place.left, p.place.top, p.place.Width(), p.place.Height(), source, 0, 0, sizes_[i].width,
               sizes_[i].height, SRCCOPY);
  }
  if (original != nullptr) SelectObject(source, original);
  DeleteDC(source);
}
