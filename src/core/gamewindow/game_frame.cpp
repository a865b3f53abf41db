#include "core/gamewindow/game_frame.h"

#include <algorithm>

#include "core/gamewindow/frame_hit_test.h"
#include "core/gamewindow/frame_sizing.h"

GameFrame::GameFrame(GameFrameView& view, const EdgeSizes& edges, std::vector<TitleBarButton> buttons, Size minGameSize)
    : view_(view), edges_(edges), buttons_(std::move(buttons)), minGameSize_(minGameSize) {
  for (const TitleBarButton& button : buttons_) buttonShown_.push_back(!button.startsHidden);
}

void GameFrame::FinishCreation() {
  const Rect work = view_.WorkArea();
  minTrack_ = MinimumTrackSize(minGameSize_, {work.Width(), work.Height()});
  initialized_ = true;
  MaximizeToWorkArea();
  Relayout();
}

void GameFrame::Relayout() {
  const Rect window = view_.WindowRect();
  const FrameLayout layout = LayoutFrame({window.Width(), window.Height()}, maximized_, edges_, buttons_);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) view_.MoveButton(i, layout.buttons[i]);
  if (layout.pageArea) view_.MovePageArea(*layout.pageArea);
  view_.InvalidateWindow();
}

void GameFrame::MaximizeToWorkArea() {
  // Remember where the normal window was, so that restoring brings it back there.
  if (normalRectValid_ && !maximized_) normalRect_ = view_.WindowRect();
  maximized_ = true;
  ShowFirstButtonOfType(kGameButtonRestore, true);
  ShowFirstButtonOfType(kGameButtonMaximize, false);
  view_.PlaceWindow(view_.WorkArea(), !keptHidden_);
}

void GameFrame::RestoreNormal() {
  maximized_ = false;
  if (!normalRectValid_) {
    normalRect_ = FirstRestoreRect();
    normalRectValid_ = true;
  }
  ShowFirstButtonOfType(kGameButtonRestore, false);
  ShowFirstButtonOfType(kGameButtonMaximize, true);
  view_.MoveWindow(normalRect_);
}

// The configured size, centred on a work area of the same size at the screen's origin,
// but never left of or above it.
Rect GameFrame::FirstRestoreRect() const {
  const Rect work = view_.WorkArea();
  const Size size{std::max(0, minGameSize_.width), std::max(0, minGameSize_.height)};
  const int x = std::max(0, (work.Width() - size.width) / 2);
  const int y = std::max(0, (work.Height() - size.height) / 2);
  return RectAt(x, y, size);
}

void GameFrame::EnterFullScreen() {
  if (fullScreen_) return;
  preFullScreenRect_ = view_.WindowRect();
  if (!maximized_) normalRect_ = preFullScreenRect_;

  const Rect screen = RectAt(0, 0, view_.ScreenSize());
  HideEveryButtonAndLogo();
  view_.MovePageArea(RectAt(0, 0, {screen.Width(), screen.Height()}));
  view_.HideWindow();
  fullScreen_ = true;
  view_.PlaceWindow(screen, !keptHidden_);
}

void GameFrame::LeaveFullScreen() {
  if (!fullScreen_) return;
  ShowButtonsAsBefore();
  fullScreen_ = false;
  view_.MoveWindow(preFullScreenRect_);
  view_.HideWindow();
  view_.PlaceWindow(preFullScreenRect_, !keptHidden_);
  if (maximized_) {
    MaximizeToWorkArea();
  } else {
    RestoreNormal();
  }
  // The page area goes back under the band even when the window's size stayed the same
  // (a work area as large as the screen): no size event would lay it out.
  Relayout();
  view_.RedrawPageArea();
}

void GameFrame::ToggleFullScreen() {
  if (fullScreen_) {
    LeaveFullScreen();
  } else {
    EnterFullScreen();
  }
}

int GameFrame::HitTest(Point screenPoint) const {
  return HitTestFrame(screenPoint, view_.WindowRect(), edges_, Framed());
}

Rect GameFrame::OnSizing(const Rect& proposed) const {
  return ClampSizing(proposed, minTrack_);
}

void GameFrame::OnSize() {
  if (!initialized_) return;
  if (!fullScreen_) Relayout();
  view_.RedrawPageArea();
}

bool GameFrame::OnMouseMove(Point p, bool onlyLeftButton) {
  if (onlyLeftButton && Framed() && p.y < edges_.band.height && p != lastPoint_) {
    // The window follows the pointer, so the grab point stays put in window coordinates
    // and the last point is kept.
    view_.MoveWindow(view_.WindowRect().Offset(p.x - lastPoint_.x, p.y - lastPoint_.y));
    return true;
  }
  lastPoint_ = p;
  return false;
}

std::vector<PiecePlacement> GameFrame::PaintPieces(Size client) const {
  if (fullScreen_) return {};
  return FramePieces(client, maximized_, edges_);
}

void GameFrame::ShowButtonOfType(int type) {
  ShowFirstButtonOfType(type, true);
}

void GameFrame::ShowFirstButtonOfType(int type, bool shown) {
  const auto button = FindButtonByType(buttons_, type);
  if (!button) return;
  buttonShown_[*button] = shown;
  if (!fullScreen_) view_.ShowButton(*button, shown);
}

void GameFrame::HideEveryButtonAndLogo() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) view_.ShowButton(i, false);
  view_.ShowLogo(false);
}

void GameFrame::ShowButtonsAsBefore() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) view_.ShowButton(i, buttonShown_[i]);
  view_.ShowLogo(true);
}
