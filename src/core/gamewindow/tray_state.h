#pragma once

#include "core/tray_pointer_event.h"
#include "core/ui_ids.h"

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

  // A pointer event on a notification-area icon of the window. Left clicks toggle the
  // window (a double click toggles on each release and on the double click itself).
  TrayAction OnTrayIcon(int iconId, TrayPointerEvent event) {
    if (iconId != kTrayIconId) return TrayAction::kNone;
    switch (event) {
      case TrayPointerEvent::kLeftUp:
      case TrayPointerEvent::kLeftDoubleClick:
        hiddenToTray_ = !hiddenToTray_;
        return hiddenToTray_ ? TrayAction::kHideWindow : TrayAction::kShowWindow;
      case TrayPointerEvent::kRightUp: return TrayAction::kShowMenu;
      case TrayPointerEvent::kOther: break;
    }
    return TrayAction::kNone;
  }

  // The window was restored from its minimised state: it is in view again, and the
  // flashing, if any, ends. True when flashing was on.
  bool OnRestore() {
    hiddenToTray_ = false;
    return EndFlashing();
  }

  // The window became the active one (a taskbar click, Alt+Tab): the player is looking,
  // so the flashing, if any, ends. True when flashing was on.
  bool OnActivated() { return EndFlashing(); }

  // The page asked for the taskbar button to flash (page command 9). It flashes only when
  // the player is not looking: while the window is minimised or another window is in
  // front. True when flashing is to start.
  bool OnFlashRequest(bool minimized, bool inFront) {
    if (!minimized && inFront) return false;
    flashing_ = true;
    return true;
  }

  bool HiddenToTray() const { return hiddenToTray_; }
  bool Flashing() const { return flashing_; }

 private:
  bool EndFlashing() {
    const bool was = flashing_;
    flashing_ = false;
    return was;
  }

  bool hiddenToTray_ = false;
  bool flashing_ = false;
};
