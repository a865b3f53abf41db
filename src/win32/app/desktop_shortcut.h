#pragma once

#include <optional>
#include <string>

#include "core/packed/config_records.h"

// The user's desktop folder; not created when missing. Nullopt when the system has none.
std::optional<std::wstring> DesktopFolder();

// True when a shortcut (*.lnk) in `desktopFolder` has `programPath` as its target, the two
// compared unit by unit, letter case counting. Shortcuts that cannot be read do not match.
// Gives up with false once more than kMaxShortcutsExamined shortcuts did not match.
bool FindDesktopShortcut(const std::wstring& programPath, const std::wstring& desktopFolder);

// Writes a shell link to `target` at `linkPath`, replacing a file of that name. Its icon
// location is set only when `iconLocation` is given. Reports nothing.
void CreateShortcut(const std::wstring& target, const std::wstring& linkPath, const wchar_t* iconLocation);

// Start-up's shortcut step: when the configuration asks for a desktop shortcut and the
// program was not started from the desktop folder itself, makes one unless a shortcut to
// the program is there already. It is named after `initname`, or else the program file.
void MaintainDesktopShortcut(const LauncherSettings& settings, const std::wstring& programPath,
                             const std::wstring& currentDirectory, const std::wstring& desktopFolder);
