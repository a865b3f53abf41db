/*
 * Classifies a screen point against the window rectangle and the edge piece sizes, and returns one
 * of the window system's hit answers.
 */
#include "core/gamewindow/frame_hit_test.h"

int HitTestFrame(Point p, Rect r, const EdgeSizes& e, bool framed) {
  if (!framed) return kHitClient;
  // Corners are tested before sides, so a point inside both the top-left square and the left strip
  // reports the corner; every bound is inclusive.
  if (p.x <= r.left + e.topLeft.width && p.y <= r.top + e.topLeft.height) return kHitTopLeft;
  if (p.x >= r.right - e.topRight.width && p.y <= r.top + e.topRight.height) return kHitTopRight;
  if (p.x <= r.left + e.bottomLeft.width && p.y >= r.bottom - e.bottomLeft.height) return kHitBottomLeft;
  if (p.x >= r.right - e.bottomRight.width && p.y >= r.bottom - e.bottomRight.height) return kHitBottomRight;
  if (p.x <= r.left + e.left.width) return kHitLeft;
  if (p.x >= r.right - e.right.width) return kHitRight;
  if (p.y >= r.bottom - e.bottom.height) return kHitBottom;
  return kHitClient;
}
