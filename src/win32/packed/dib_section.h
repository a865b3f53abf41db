#pragma once

#include <windows.h>

// A 32-bit top-down DIB section of width x height: rows from the top, four bytes per
// pixel (blue, green, red, alpha), every byte 0 at first. `bits` receives the pixels.
// Null when the size is not positive or the system cannot make it.
HBITMAP CreateDibSection32(int width, int height, void** bits);
