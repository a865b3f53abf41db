#pragma once

#include <functional>
#include <string>
#include <string_view>

// Name of the desktop shortcut: `initname`, or else the program file's base name (the
// part after the last backslash, without its extension), followed by ".lnk".
std::string DesktopShortcutName(std::string_view initname, std::string_view programPath);

// What start-up knows when it decides about the desktop shortcut. Both clients decide
// through ShouldCreateDesktopShortcut, each with its own kind of shortcut.
struct DesktopShortcutConditions {
  bool BoLihk = false;                // the configuration asks for a shortcut
  std::string_view currentDirectory;  // as start-up took it
  std::string_view desktopFolder;
};

// Start-up's shortcut step, in its order: nothing when the program was started from the
// desktop folder itself (compared byte for byte, letter case counting), nothing when the
// configuration does not ask for a shortcut, nothing when `shortcutExists` finds one that
// points at the program; otherwise a shortcut is to be made. `shortcutExists` is asked
// only when the first two conditions allow a shortcut, as the search may be slow.
bool ShouldCreateDesktopShortcut(const DesktopShortcutConditions& conditions,
                                 const std::function<bool()>& shortcutExists);

// The search gives up after this many shortcuts that do not point at the program.
inline constexpr int kMaxShortcutsExamined = 1000;
