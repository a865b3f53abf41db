#pragma once

#include <windows.h>

#include "launcher/geometry.h"

// A top-level window's placement keeps its normal rectangle in workspace coordinates,
// which start at the work area's corner. These read and set it in screen coordinates.

// Where the window is in its normal show state, also while it is minimised.
Rect NormalRectOnScreen(HWND window);

// Shows the window in its normal show state covering `rect`.
void PlaceNormal(HWND window, const Rect& rect);
