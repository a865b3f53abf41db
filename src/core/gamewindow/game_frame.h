#pragma once

#include <cstddef>
#include <vector>

#include "core/gamewindow/edge_sprites.h"
#include "core/gamewindow/frame_layout.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/launcher/geometry.h"

// What the game window's frame asks of its window. Rectangles of the window are in
// screen coordinates; those of its children in window coordinates.
class GameFrameView {
 public:
  virtual ~GameFrameView() = default;
  // The window's rectangle in its normal show state: where it is on screen, and where it
  // returns to while it is minimised.
  virtual Rect WindowRect() const = 0;
  virtual Rect WorkArea() const = 0;
  // The size of the primary screen.
  virtual Size ScreenSize() const = 0;
  // Gives the window its normal show state covering `rect`, the way setting the window's
  // placement does; shown when `show` is set, otherwise it stays hidden and appears there
  // when it is shown again.
  virtual void PlaceWindow(const Rect& rect, bool show) = 0;
  virtual void MoveWindow(const Rect& rect) = 0;
  virtual void HideWindow() = 0;
  // Buttons are named by their position in the frame's button list.
  virtual void ShowButton(std::size_t button, bool shown) = 0;
  virtual void MoveButton(std::size_t button, const Rect& rect) = 0;  // without repainting
  virtual void ShowLogo(bool shown) = 0;
  virtual void MovePageArea(const Rect& rect) = 0;
  virtual void InvalidateWindow() = 0;
  virtual void RedrawPageArea() = 0;
};

// The game window's own frame: it is maximised (covering the work area, band only), normal
// (all eight pieces, resizable and movable) or full screen (page only, covering the
// screen), and it does for the borderless window what a system frame would.
class GameFrame {
 public:
  GameFrame(GameFrameView& view, const EdgeSizes& edges, std::vector<TitleBarButton> buttons, Size minGameSize);

  // The end of the window's creation: fixes the smallest size and opens maximised.
  void FinishCreation();

  void Relayout();
  void MaximizeToWorkArea();
  void RestoreNormal();
  // Both do nothing when the window already is (or is not) full screen.
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();

  // Shows the first button of `type` (the page asked for the GS button). In full screen it
  // appears when full screen ends.
  void ShowButtonOfType(int type);

  // While the player has hidden the window (boss key, tray), a change of placement moves
  // it without showing it.
  void SetKeptHidden(bool hidden) { keptHidden_ = hidden; }
  bool KeptHidden() const { return keptHidden_; }
  // The window's normal rectangle on screen, as its view reports it.
  Rect WindowRect() const { return view_.WindowRect(); }
  void RedrawPage() { view_.RedrawPageArea(); }

  int HitTest(Point screenPoint) const;
  Rect OnSizing(const Rect& proposed) const;
  void OnSize();
  // A pointer move over the window with `onlyLeftButton` telling whether the left button
  // is the only button or modifier key held. True when the window followed the pointer
  // (the move is then fully handled).
  bool OnMouseMove(Point clientPoint, bool onlyLeftButton);

  // The pieces that draw the frame now; none in full screen.
  std::vector<PiecePlacement> PaintPieces(Size client) const;

  bool Maximized() const { return maximized_; }
  bool FullScreen() const { return fullScreen_; }
  bool Initialized() const { return initialized_; }
  const std::vector<TitleBarButton>& Buttons() const { return buttons_; }
  const EdgeSizes& Edges() const { return edges_; }
  Size MinTrackSize() const { return minTrack_; }

 private:
  bool Framed() const { return !maximized_ && !fullScreen_; }
  void ShowFirstButtonOfType(int type, bool shown);
  void HideEveryButtonAndLogo();
  // Shows again what full screen hid: each button as it was before.
  void ShowButtonsAsBefore();
  Rect FirstRestoreRect() const;

  GameFrameView& view_;
  EdgeSizes edges_;
  std::vector<TitleBarButton> buttons_;
  // Which buttons are shown outside full screen.
  std::vector<bool> buttonShown_;
  Size minGameSize_;
  Size minTrack_;
  bool maximized_ = false;
  bool fullScreen_ = false;
  bool initialized_ = false;
  bool keptHidden_ = false;
  Rect normalRect_;
  bool normalRectValid_ = false;
  Rect preFullScreenRect_;
  // The pointer's last position over the window while the band is not being dragged.
  Point lastPoint_;
};
