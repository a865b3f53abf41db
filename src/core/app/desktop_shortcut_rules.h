#pragma once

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

// Whether start-up looks for a shortcut at all: not when the program was started from the
// desktop folder itself (compared byte for byte, letter case counting), not when the
// configuration does not ask for one.
bool ShouldLookForDesktopShortcut(const DesktopShortcutConditions& conditions);

// Start-up's shortcut step, in its order: the two conditions above, then `shortcutExists`
// (a callable answering whether a shortcut in the folder points at the program); a
// shortcut is to be made when it finds none. The search, which may be slow, runs only
// when the conditions allow a shortcut.
template <typename Search>
bool ShouldCreateDesktopShortcut(const DesktopShortcutConditions& conditions, Search&& shortcutExists) {
  return ShouldLookForDesktopShortcut(conditions) && !shortcutExists();
}

// The search gives up after this many shortcuts that do not point at the program.
inline constexpr int kMaxShortcutsExamined = 1000;
