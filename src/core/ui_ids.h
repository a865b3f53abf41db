#pragma once

#include "core/key_codes.h"

// Fixed identifiers of the client's windows, shared by both clients: control ids, command
// ids, timer ids and private message numbers. None of them comes from the configuration.

// Window-system message numbers the clients define for themselves (WM_USER and above).
inline constexpr unsigned kFirstPrivateMessage = 0x0400;
// Posted between radio-mode skin buttons of one group: "clear your check".
inline constexpr unsigned kRadioGroupClearMessage = kFirstPrivateMessage + 0x100;
// The notification-area icon reports clicks with this message.
inline constexpr unsigned kTrayCallbackMessage = kFirstPrivateMessage + 1001;
// A client-identity request hands its answer to the game window with this message.
inline constexpr unsigned kIdentityReplyMessage = kFirstPrivateMessage + 1002;

// The program icon; also the notification-area icon's id.
inline constexpr int kProgramIconId = 128;
inline constexpr int kTrayIconId = 128;

// Timers.
inline constexpr int kBlinkTimerId = 99;
inline constexpr int kBlinkPeriodMs = 500;
inline constexpr int kFlashTimerId = 102;
inline constexpr int kFlashPeriodMs = 1000;

// The system-wide boss-key hotkey and its key, Home, without modifiers.
inline constexpr int kBossKeyHotkeyId = 21792;
inline constexpr int kBossKey = kKeyHome;

// Launcher. Link records carry a type; buttons take their control id from it.
inline constexpr int kLinkTypeButton = 1;
inline constexpr int kLinkTypeMinimize = 2;
inline constexpr int kLinkTypeClose = 3;
inline constexpr int kLinkTypePage = 4;
inline constexpr int kLauncherButtonIdBase = 200;
inline constexpr int kLauncherLinkButtonId = kLauncherButtonIdBase + kLinkTypeButton;
inline constexpr int kLauncherMinimizeCommand = kLauncherButtonIdBase + kLinkTypeMinimize;
inline constexpr int kLauncherCloseCommand = kLauncherButtonIdBase + kLinkTypeClose;
// Page controls count up from here, one per page-area link in configuration order; only
// the first one's events are handled.
inline constexpr int kLauncherFirstPageControlId = 150;
// The tray menu's exit entry is the dialog's cancel command (IDCANCEL).
inline constexpr int kTrayExitCommand = 2;

inline constexpr int LauncherButtonControlId(int linkType) {
  return kLauncherButtonIdBase + linkType;
}
inline constexpr int LauncherPageControlId(int pagesBefore) {
  return kLauncherFirstPageControlId + pagesBefore;
}

// Game window.
inline constexpr int kGamePageControlId = 170;
inline constexpr int kLogoControlId = 300;
inline constexpr int kGameButtonIdBase = 180;
inline constexpr int kSettingsMenuIdBase = 2034;

inline constexpr int GameButtonControlId(int buttonType) {
  return kGameButtonIdBase + buttonType;
}
inline constexpr int SettingsMenuCommandId(int menuType) {
  return kSettingsMenuIdBase + menuType;
}

// GS window.
inline constexpr int kGsPageControlId = 215;
inline constexpr int kGsCloseButtonId = 210;

// Results of the update check, posted to the launcher's control window (which has no
// handler for them). 0 is WM_NULL: nothing newer on the server.
inline constexpr unsigned kUpdateNotNewerMessage = 0;
inline constexpr unsigned kUpdateVersionFetchFailedMessage = 10009;
inline constexpr unsigned kUpdateVersionUnreadableMessage = 10010;
inline constexpr unsigned kUpdateProgramFetchFailedMessage = 10011;
inline constexpr unsigned kUpdateSignatureRejectedMessage = 10012;
inline constexpr unsigned kUpdateScriptNotCreatedMessage = 10013;
