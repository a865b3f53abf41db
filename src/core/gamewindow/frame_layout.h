#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/gamewindow/edge_sprites.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/launcher/geometry.h"

// Where the title-bar buttons and the page area go in a window of the given size.
// Rectangles are in window coordinates (the window has no system frame).
struct FrameLayout {
  std::vector<Rect> buttons;  // one per button, in the same order
  // Nothing when the page area would have no height: it is then left where it is.
  std::optional<Rect> pageArea;
};

// Buttons count from the right edge, in the normal state from the inner side of the right
// edge piece. The page area lies below the band, inside the edges in the normal state and
// across the whole width when maximised.
FrameLayout LayoutFrame(Size window, bool maximized, const EdgeSizes& edges, std::span<const TitleBarButton> buttons);

// The page area made at creation, before the first layout: inside the edges of a normal
// window covering the work area.
Rect InitialPageArea(Size workArea, const EdgeSizes& edges);

// One frame piece stretched onto its place in the window.
struct PiecePlacement {
  EdgePiece piece;
  Rect place;
};

// The pieces that draw the frame, in drawing order: the band alone across the top when
// maximised, all eight around the window in the normal state.
std::vector<PiecePlacement> FramePieces(Size client, bool maximized, const EdgeSizes& edges);
