#pragma once

#include <windows.h>

#include "core/launcher/skin_look.h"

// Draws a skin button's face picture `image` into `area` of `dc` the way `drawMode` lays
// it out. With a `mask` (black: the picture shows; white: the background stays) the
// picture is combined with what is already there. Colour channels are copied as they are;
// the picture's alpha is not applied.
void DrawSkinFace(HDC dc, HBITMAP image, HBITMAP mask, DrawMode drawMode, const RECT& area);
