#pragma once

#include <windows.h>

#include "core/launcher/geometry.h"

// A top-level window's placement keeps its normal rectangle in workspace coordinates,
// which start at the work area's corner. These read and set it in screen coordinates.

// Where the window is in its normal show state, also while it is minimised.
Rect NormalRectOnScreen(HWND window);

// Gives the window its normal show state covering `rect`, shown or (`show` false) hidden
// there until it is shown again.
void PlaceNormal(HWND window, const Rect& rect, bool show);
