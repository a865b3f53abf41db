#pragma once

#include "core/gamewindow/edge_sprites.h"
#include "core/launcher/geometry.h"

// Hit-test answers, with the values the window system gives them.
inline constexpr int kHitClient = 1;
inline constexpr int kHitCaption = 2;
inline constexpr int kHitLeft = 10;
inline constexpr int kHitRight = 11;
inline constexpr int kHitTop = 12;
inline constexpr int kHitTopLeft = 13;
inline constexpr int kHitTopRight = 14;
inline constexpr int kHitBottom = 15;
inline constexpr int kHitBottomLeft = 16;
inline constexpr int kHitBottomRight = 17;

// Which part of the drawn frame a screen point is on. Only a framed (normal) window has
// resizing edges; a maximised or full-screen one is all client area. The zones are as
// deep as the pieces drawn there; the top corners cover the whole band height. There is
// no top edge: the band moves the window instead.
int HitTestFrame(Point screenPoint, Rect window, const EdgeSizes& edges, bool framed);
