#pragma once

#include "core/launcher/geometry.h"

// The primary monitor's work area (without panels) and its whole size, in screen
// coordinates.
Rect PrimaryWorkArea();
Size PrimaryScreenSize();
