/*
 * Supports resizing the borderless window. A hit answer becomes either a system sizing command or
 * a cursor. For drag-based sizing, the edges named by the hit follow the pointer, and the result
 * is then clamped to the minimum, which is capped at the work area.
 */
#include "core/gamewindow/frame_sizing.h"

#include <algorithm>

#include "core/gamewindow/frame_hit_test.h"

namespace {

constexpr int kSystemSizeCommand = 0xF000;

}  // namespace

std::optional<int> SizingCommandForHit(int hit) {
  if (hit < kHitLeft || hit > kHitBottomRight) return std::nullopt;
  // The sizing answers 10..17 map to 0xF000 + 1..8. For example, kHitLeft gives 0xF001, kHitTop
  // gives 0xF003 and kHitBottomRight gives 0xF008.
  return kSystemSizeCommand + (hit - kHitLeft + 1);
}

FrameCursor CursorForHit(int hit) {
  switch (hit) {
    case kHitLeft:
    case kHitRight: return FrameCursor::kSizeWestEast;
    case kHitTop:
    case kHitBottom: return FrameCursor::kSizeNorthSouth;
    case kHitTopLeft:
    case kHitBottomRight: return FrameCursor::kSizeNorthWestSouthEast;
    case kHitTopRight:
    case kHitBottomLeft: return FrameCursor::kSizeNorthEastSouthWest;
    default: return FrameCursor::kArrow;
  }
}

Rect DragFrameZone(const Rect& start, int hit, Point delta) {
  Rect r = start;
  // A corner answer sets two flags. For example, kHitTopLeft adds delta.x to left and delta.y to
  // top.
  const bool left = hit == kHitLeft || hit == kHitTopLeft || hit == kHitBottomLeft;
  const bool right = hit == kHitRight || hit == kHitTopRight || hit == kHitBottomRight;
  const bool top = hit == kHitTop || hit == kHitTopLeft || hit == kHitTopRight;
  const bool bottom = hit == kHitBottom || hit == kHitBottomLeft || hit == kHitBottomRight;
  if (left) r.left += delta.x;
  if (right) r.right += delta.x;
  if (top) r.top += delta.y;
  if (bottom) r.bottom += delta.y;
  return r;
}

Rect ClampSizing(Rect proposed, Size minimum) {
  // For example, a rectangle with left 100 and right 250 and a minimum width of 200 gets right
  // 300.
  if (proposed.Width() < minimum.width) proposed.right = proposed.left + minimum.width;
  if (proposed.Height() < minimum.height) proposed.bottom = proposed.top + minimum.height;
  return proposed;
}

Size MinimumTrackSize(Size configured, Size workArea) {
  // For example, a configured 1280×800 on a 1024×768 work area gives 1024×768.
  return {std::min(configured.width, workArea.width), std::min(configured.height, workArea.height)};
}
