#pragma once

// What a command of the game window does: the command ids of the title-bar buttons and
// of the settings menu's entries, and the dialog's own OK and cancel.
enum class GameCommand {
  kNone,
  kConfirmClose,
  kMaximize,
  kMinimize,
  kHideToTray,
  kRestore,
  kShowSettingsMenu,
  // Opens the GS window for the current server number and stops the GS button's blinking.
  kOpenGsWindow,
  kConfirmRestart,
  kConfirmClearCache,
  kToggleFullScreen,
  kToggleAutoStart,
};

// Link buttons have no command: pressing one opens its link. Commands of types without
// an action are accepted and do nothing.
GameCommand GameCommandFor(int commandId);
