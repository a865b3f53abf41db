#pragma once

#include "ui_ids.h"

// Mouse events the notification-area icon reports, by the numbers Windows gives them; the
// Linux client maps its own events onto these.
inline constexpr unsigned kTrayLeftButtonUp = 0x0202;
inline constexpr unsigned kTrayLeftDoubleClick = 0x0203;
inline constexpr unsigned kTrayRightButtonUp = 0x0205;

enum class TrayAction {
  kNone,
  kAddIconAndHide,  // put the icon into the notification area, then hide the window
  kShowWindow,      // the icon stays
  kHideWindow,      // the icon is there already
  kShowMenu,        // the icon's menu with its one exit entry
};

// The boss key and the notification-area icon: Home (system-wide) or the boss-key button
// hides the game window at once and leaves an icon; Home or a left click on the icon
// brings it back. Also whether the page may make the taskbar button flash.
class TrayState {
 public:
  // The boss-key button.
  TrayAction HideToTray() {
    hiddenToTray_ = true;
    return TrayAction::kAddIconAndHide;
  }

  // The system-wide Home key.
  TrayAction OnBossKey() {
    if (!hiddenToTray_) return HideToTray();
    hiddenToTray_ = false;
    return TrayAction::kShowWindow;
  }

  // A mouse event on a notification-area icon of the window. Left clicks toggle the
  // window (a double click toggles on each release and on the double click itself).
  TrayAction OnTrayIcon(int iconId, unsigned mouseEvent) {
    if (iconId != kTrayIconId) return TrayAction::kNone;
    switch (mouseEvent) {
      case kTrayLeftButtonUp:
      case kTrayLeftDoubleClick:
        hiddenToTray_ = !hiddenToTray_;
        return hiddenToTray_ ? TrayAction::kHideWindow : TrayAction::kShowWindow;
      case kTrayRightButtonUp: return TrayAction::kShowMenu;
      default: return TrayAction::kNone;
    }
  }

  // The window was restored from its minimised state: it is in view again, and the
  // flashing, if any, ends.
  void OnRestore() {
    hiddenToTray_ = false;
    flashPending_ = false;
  }

  // The page asked for the taskbar button to flash (page command 9). It flashes only when
  // the player is not looking: while the window is minimised or another window is in
  // front. True when flashing is to start.
  bool OnFlashRequest(bool minimized, bool foreground) {
    if (minimized || !foreground) flashPending_ = true;
    return flashPending_;
  }

  bool HiddenToTray() const { return hiddenToTray_; }

 private:
  bool hiddenToTray_ = false;
  bool flashPending_ = false;
};
