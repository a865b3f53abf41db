/*
 * Centres the outer size on the work area and puts a picture-sized rectangle at that corner.
 */
#include "core/launcher/translucent_placement.h"

Rect CenteredTranslucentRect(Size picture, Size outer, const Rect& workArea) {
  const int x = workArea.left + (workArea.Width() - outer.width) / 2;
  const int y = workArea.top + (workArea.Height() - outer.height) / 2;
  return RectAt(x, y, picture);
}
