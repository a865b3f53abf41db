#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/launcher/geometry.h"
#include "core/packed/config_records.h"

// Button types of the game window's title bar (the `type` of a gamebutton record).
inline constexpr int kGameButtonLink = 1;
inline constexpr int kGameButtonClose = 5;
inline constexpr int kGameButtonMaximize = 6;
inline constexpr int kGameButtonMinimize = 7;
inline constexpr int kGameButtonBossKey = 8;
inline constexpr int kGameButtonRestore = 10;
inline constexpr int kGameButtonSettings = 11;
inline constexpr int kGameButtonPageLink = 12;  // a link the page may replace
inline constexpr int kGameButtonGs = 13;

// One title-bar button as the game window makes it from its gamebutton record.
struct TitleBarButton {
  std::size_t recordIndex = 0;  // position of its record among the gamebutton records
  int type = 0;
  int controlId = 0;
  // The record's x and y: x counts from the window's right edge.
  Point offset;
  Size size;
  // The faces' rectangles in the style picture: normal, pressed and hover, one below the
  // other.
  std::array<Rect, 3> faces;
  std::string caption;   // UTF-8
  std::string linkText;  // for link buttons: the configured link, handed to the button as is
  std::string tips;      // UTF-8; empty: no tooltip
  std::int32_t captionColor = 0;
  bool startsHidden = false;
};

// The buttons of the title bar in configuration order. A record whose image names no
// gamePic record gets no button.
std::vector<TitleBarButton> PlanTitleBarButtons(std::span<const GameButtonInfo> records,
                                                std::span<const GamePicInfo> gamePics);

// The position of the first button of `type`, if there is one.
std::optional<std::size_t> FindButtonByType(std::span<const TitleBarButton> buttons, int type);
