#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gamewindow/edge_sprites.h"
#include "core/gamewindow/frame_layout.h"
#include "core/gamewindow/script_call.h"
#include "core/launcher/geometry.h"

// The GS window: a small skinned popup over the top-right area of the game window.
inline constexpr Size kGsWindowSize{440, 411};
// Its close button, and the button's faces in the style picture (normal, pressed, hover).
inline constexpr Rect kGsCloseButtonRect{404, 0, 432, 26};
inline constexpr Rect kGsCloseButtonFaces[3] = {{84, 35, 112, 61}, {84, 64, 112, 90}, {84, 93, 112, 119}};
// The title's place in the top strip; it is drawn in the bold GUI font in this colour
// (0x00BBGGRR, white).
inline constexpr Point kGsTitleOrigin{10, 6};
inline constexpr std::uint32_t kGsTitleColor = 0x00FFFFFF;

// Where the window goes when it opens: 590 pixels left of the game window's right edge
// (so its own right edge stays 150 pixels inside) and 28 below its top.
Rect GsWindowRect(const Rect& gameWindow);

// The page area inside the frame pieces of the window's fixed size.
Rect GsPageArea(const EdgeSizes& edges);

// The eight frame pieces around a window of `client` size, in drawing order.
std::vector<PiecePlacement> GsFramePieces(Size client, const EdgeSizes& edges);

// What the GS window's rules ask of the windows.
class GsWindowView {
 public:
  virtual ~GsWindowView() = default;
  virtual bool GsWindowVisible() const = 0;
  // Whether the game window is there (the GS window outlives nothing else).
  virtual bool HasGameWindow() const = 0;
  // The game window's GS button; each does nothing when there is no such button.
  virtual void ShowGsButton() = 0;
  virtual void SetGsButtonBlink(bool on) = 0;
  virtual void RedrawGsWindow() = 0;  // the whole window, background included
};

// The GS window's title and its answer to the page's messages, both from page script
// (getGsName and getNewMsg on the client object of the game page or the GS page).
class GsWindowModel {
 public:
  explicit GsWindowModel(GsWindowView& view) : view_(view) {}

  // getGsName: the first argument, a string, becomes the title once; later names leave it
  // as it is. The GS button is shown whenever a title is taken. An empty name leaves the
  // title empty, so a later call may still set it. Calls without arguments, or whose
  // first argument is not a string, change nothing.
  void OnGetGsName(ScriptArguments arguments);

  // getNewMsg: a message arrived. While the GS window is hidden the GS button blinks to
  // tell; while it is shown the blinking stops. The argument's value is not used.
  void OnGetNewMsg(ScriptArguments arguments);

  // Dragging by the top strip: a pointer move at `clientPoint` with `onlyLeftButton`
  // telling whether the left button is the only button or modifier key held. Answers how
  // far to move the window, or nothing when the move is not a drag (the point then
  // becomes the anchor the next move is measured from).
  std::optional<Point> OnMouseMove(Point clientPoint, bool onlyLeftButton, int stripHeight);

  const std::string& Title() const { return title_; }  // UTF-8

 private:
  GsWindowView& view_;
  std::string title_;
  Point anchor_;
};
