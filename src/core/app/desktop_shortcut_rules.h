#pragma once

#include <string>
#include <string_view>

// Name of the desktop shortcut: `initname`, or else the program file's base name (the
// part after the last backslash, without its extension), followed by ".lnk".
std::string DesktopShortcutName(std::string_view initname, std::string_view programPath);

// Whether start-up looks for (and if need be makes) a desktop shortcut: only when the
// configuration asks for one and the program was not started from the desktop folder
// itself (compared byte for byte, letter case counting).
bool ShouldMaintainDesktopShortcut(bool wanted, std::string_view currentDirectory, std::string_view desktopFolder);

// The search gives up after this many shortcuts that do not point at the program.
inline constexpr int kMaxShortcutsExamined = 1000;
