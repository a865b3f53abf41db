/*
 * Derives child rectangles from the window size and the edge piece sizes. LayoutFrame places the
 * buttons and the page area, InitialPageArea gives the page rectangle before the first layout, and
 * FramePieces gives where each frame piece is stretched when painting.
 */
#include "core/gamewindow/frame_layout.h"

#include <algorithm>

FrameLayout LayoutFrame(Size window, bool maximized, const EdgeSizes& edges, std::span<const TitleBarButton> buttons) {
  FrameLayout layout;
  // Button offsets count from the right edge. With a window 1000 wide, an offset x of -40 and a
  // right piece 6 wide, the button's x is 954 in the normal state and 960 when maximised.
  const int rightInset = maximized ? 0 : edges.right.width;
  for (const TitleBarButton& b : buttons) {
    layout.buttons.push_back(RectAt(window.width + b.offset.x - rightInset, b.offset.y, b.size));
  }

  const int top = edges.band.height;
  const int left = maximized ? 0 : edges.left.width;
  const int width = maximized ? window.width : window.width - edges.left.width - edges.right.width;
  // When maximised there is no bottom piece, so only the band's height is taken off.
  const int height = maximized ? window.height - top : window.height - top - edges.bottom.height;
  // A negative width is clamped to 0, but a height of 0 or less leaves pageArea empty, so the
  // caller keeps the old page rectangle.
  if (height > 0) layout.pageArea = RectAt(left, top, {std::max(0, width), height});
  return layout;
}

Rect InitialPageArea(Size workArea, const EdgeSizes& edges) {
  // The four values are left, top, right and bottom, not a size: the right and bottom edges stop
  // short of the work area by the edge widths.
  return {edges.left.width, edges.band.height, workArea.width - edges.right.width,
          workArea.height - edges.bottom.height};
}

std::vector<PiecePlacement> FramePieces(Size client, bool maximized, const EdgeSizes& e) {
  const int cw = client.width;
  const int ch = client.height;
  // When maximised, a single band spans the whole client width from x 0.
  if (maximized) return {{EdgePiece::kBand, {0, 0, cw, e.band.height}}};
  // The band fills the gap between the two top corners, and each side strip fills the gap between
  // its top and bottom corner pieces, so no pieces overlap.
  return {
      {EdgePiece::kTopLeft, RectAt(0, 0, e.topLeft)},
      {EdgePiece::kTopRight, RectAt(cw - e.topRight.width, 0, e.topRight)},
      {EdgePiece::kBand, RectAt(e.topLeft.width, 0, {cw - e.topLeft.width - e.topRight.width, e.band.height})},
      {EdgePiece::kLeft, RectAt(0, e.topLeft.height, {e.left.width, ch - e.topLeft.height - e.bottomLeft.height})},
      {EdgePiece::kRight,
       RectAt(cw - e.right.width, e.topRight.height, {e.right.width, ch - e.topRight.height - e.bottomRight.height})},
      {EdgePiece::kBottomLeft, RectAt(0, ch - e.bottomLeft.height, e.bottomLeft)},
      {EdgePiece::kBottomRight, RectAt(cw - e.bottomRight.width, ch - e.bottomRight.height, e.bottomRight)},
      {EdgePiece::kBottom, RectAt(e.bottomLeft.width, ch - e.bottom.height,
                                  {cw - e.bottomLeft.width - e.bottomRight.width, e.bottom.height})},
  };
}
