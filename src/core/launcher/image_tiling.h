#pragma once

#include <vector>

#include "core/launcher/geometry.h"

// The copies that tile a picture of `image` size over `area`: row by row from the top-left
// corner, left to right, the last row and column cut to the area. Each copy takes its
// pixels from the picture's top-left corner, as many as its rectangle holds. A picture
// without pixels gives no copies.
std::vector<Rect> TileRects(Size image, Rect area);
