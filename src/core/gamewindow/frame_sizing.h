#pragma once

#include <optional>

#include "core/launcher/geometry.h"

// The system command that starts the sizing loop for a press on a frame zone
// (SC_SIZE + 1 .. 8 for left .. bottom-right); nothing for any other hit answer.
std::optional<int> SizingCommandForHit(int hit);

enum class FrameCursor { kArrow, kSizeWestEast, kSizeNorthSouth, kSizeNorthWestSouthEast, kSizeNorthEastSouthWest };
FrameCursor CursorForHit(int hit);

// The rectangle a window takes while the pointer drags one of its frame zones (`hit`, a
// sizing answer of HitTestFrame) by `delta` from where the press was, for window systems
// without a sizing loop of their own: the dragged edges follow the pointer, the others
// stay. Any other answer leaves `start` unchanged. The result still needs ClampSizing.
Rect DragFrameZone(const Rect& start, int hit, Point delta);

// A rectangle proposed while sizing, kept at least `minimum` large. The correction always
// moves the right and bottom edges, whichever edge is dragged.
Rect ClampSizing(Rect proposed, Size minimum);

// The smallest size of the window: the configured one, but never more than the work area.
Size MinimumTrackSize(Size configured, Size workArea);
