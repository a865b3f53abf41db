#pragma once

#include "core/launcher/geometry.h"

// Where a translucent window opens when it is centred: the picture-sized window placed as
// if it had the outer size its template style gives (frame and caption around the
// picture), centred on the work area. So a captioned template's window sits left of and
// above the exact centre by half its frame. Halves truncate toward zero, also when the
// work area is smaller than the outer size.
Rect CenteredTranslucentRect(Size picture, Size outer, const Rect& workArea);
