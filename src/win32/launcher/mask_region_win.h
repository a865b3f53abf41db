#pragma once

#include <windows.h>

// The region of the pixels of `mask` that are not magenta; the caller owns it. Null when
// the mask cannot be read or has no such pixel.
HRGN RegionFromMask(HBITMAP mask);
