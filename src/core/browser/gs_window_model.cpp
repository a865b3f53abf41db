/*
 * Computes the GS window's placement, page area and frame. It keeps the title and the drag anchor
 * between page messages and pointer moves, and reaches the windows only through GsWindowView.
 */
#include "core/browser/gs_window_model.h"

Rect GsWindowRect(const Rect& gameWindow) {
  // Example: a game window with right 1000 and top 50 gives a left of 410 and a top of 78.
  return RectAt(gameWindow.right - 590, gameWindow.top + 28, kGsWindowSize);
}

Rect GsPageArea(const EdgeSizes& edges) {
  return {edges.left.width, edges.band.height, kGsWindowSize.width - edges.right.width,
          kGsWindowSize.height - edges.bottom.height};
}

std::vector<PiecePlacement> GsFramePieces(Size client, const EdgeSizes& edges) {
  return FramePieces(client, false, edges);
}

void GsWindowModel::OnGetGsName(ScriptArguments arguments) {
  if (arguments.empty() || arguments[0].kind != ScriptValue::Kind::kString) return;
  if (title_.empty()) {
    title_ = arguments[0].text;
    // The title is kept even without a game window, but then neither the button nor the redraw
    // happens. Later names skip this branch and only redraw.
    if (!view_.HasGameWindow()) return;
    view_.ShowGsButton();
  }
  view_.RedrawGsWindow();
}

void GsWindowModel::OnGetNewMsg(ScriptArguments arguments) {
  if (arguments.empty() || !view_.HasGameWindow()) return;
  view_.SetGsButtonBlink(!view_.GsWindowVisible());
  view_.RedrawGsWindow();
}

std::optional<Point> GsWindowModel::OnMouseMove(Point clientPoint, bool onlyLeftButton, int stripHeight) {
  // The anchor stays put during a drag. With anchor (100, 10), a move to (105, 12) inside the
  // strip answers (5, 2).
  if (onlyLeftButton && clientPoint.y < stripHeight && clientPoint != anchor_) {
    return Point{clientPoint.x - anchor_.x, clientPoint.y - anchor_.y};
  }
  anchor_ = clientPoint;
  return std::nullopt;
}
