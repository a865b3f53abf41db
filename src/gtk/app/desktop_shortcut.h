#pragma once

#include <string>

#include "core/packed/config_records.h"

// The Linux client's desktop shortcut: a desktop entry (".desktop" file) in the user's desktop
// folder, and one in the folder of the desktop's application menu.

struct DesktopLauncherPlaces {
  std::string desktopFolder;       // not made when missing: then there is no desktop launcher
  std::string applicationsFolder;  // made when missing
  std::string iconFolder;          // where the program's picture is written; made when missing
};

// The user's places: the XDG desktop folder (as `xdg-user-dir DESKTOP` gives it, else
// ~/Desktop), $XDG_DATA_HOME/applications and $XDG_DATA_HOME/icons.
DesktopLauncherPlaces UserDesktopLauncherPlaces();

// True when a desktop entry in `folder` starts `programPath` (compared byte for byte).
// Entries that cannot be read do not match; gives up once more than kMaxShortcutsExamined
// entries did not match.
bool FindDesktopLauncher(const std::string& programPath, const std::string& folder);

// Start-up's shortcut step, under the conditions both clients share (ShouldCreateDesktopShortcut):
// in each of the two folders that has no entry starting the program, writes one named by the
// shortcut rule (DesktopLauncherFileName) that starts it without arguments and shows the
// program's icon. The desktop folder's entry is made executable and marked trusted
// ("metadata::trusted"), which file managers ask for before they start a desktop file.
// Reports nothing.
void MaintainDesktopLaunchers(const LauncherSettings& settings, const std::string& programPath,
                              const std::string& currentDirectory, const DesktopLauncherPlaces& places);

// The same for the running program in the user's places; start-up calls it.
void MaintainDesktopLaunchers(const LauncherSettings& settings);
