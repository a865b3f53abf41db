#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/launcher/geometry.h"
#include "core/packed/config_records.h"

// Menu types of the settings menu (the `type` of a menu record).
inline constexpr int kMenuRestart = 1;
inline constexpr int kMenuClearCache = 2;
inline constexpr int kMenuToggleFullScreen = 3;
inline constexpr int kMenuVersion = 4;  // shows the title followed by the version
inline constexpr int kMenuAutoStart = 5;

struct SettingsMenuEntry {
  int commandId = 0;
  std::string text;  // UTF-8
  bool checked = false;
};

// The settings menu's entries in configuration order; built afresh each time it opens, so
// that the auto-start entry's check mark follows the flag.
std::vector<SettingsMenuEntry> BuildSettingsMenu(std::span<const MenuInfo> menus, std::string_view version,
                                                 bool autoStart);

// Where the menu opens: just below the settings button (its screen rectangle).
Point SettingsMenuOrigin(const Rect& settingsButton);
