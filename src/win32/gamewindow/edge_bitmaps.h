#pragma once

#include <windows.h>

#include <array>

#include "core/gamewindow/edge_sprites.h"
#include "core/gamewindow/frame_layout.h"

// The eight frame pieces as bitmaps of their own, cut from the style picture.
class EdgeBitmaps {
 public:
  EdgeBitmaps() = default;
  EdgeBitmaps(const EdgeBitmaps&) = delete;
  EdgeBitmaps& operator=(const EdgeBitmaps&) = delete;
  ~EdgeBitmaps();

  // Cuts each piece from `style`, which must not be selected into a device context. An
  // empty piece gets no bitmap.
  void Cut(HBITMAP style, const EdgeCuts& cuts);

  // Stretches each piece's whole bitmap onto its place.
  void Paint(HDC dc, const std::vector<PiecePlacement>& pieces) const;

 private:
  std::array<HBITMAP, kEdgePieceCount> bitmaps_{};
  std::array<Size, kEdgePieceCount> sizes_{};
};
