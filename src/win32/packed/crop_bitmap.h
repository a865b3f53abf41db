#pragma once

#include <windows.h>

// A new 32-bit DIB section of width x height holding a copy of the rectangle of `source`
// whose top-left corner is (x, y); the caller deletes it. Every byte is copied, the alpha
// included. Parts of the rectangle outside the source are transparent black. The source
// must not be selected into a device context. Null when the size is not positive or the
// copy fails.
HBITMAP CropBitmap(HBITMAP source, int x, int y, int width, int height);
