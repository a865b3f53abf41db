#pragma once

#include <string>

// Auto-start at logon: a value under the user's Run key that starts the program with
// "/autorun", mirrored as [Setup] AutoBoot in a config.ini beside the program (or in the
// root of the desktop's drive when the program lies on the desktop).

// The folder whose config.ini holds the switch, with a trailing backslash: the program's
// folder, or the first three characters of the desktop folder (its drive's root) when
// the program lies on the desktop itself.
std::wstring AutoStartFolder(const std::wstring& programPath, const std::wstring& desktopFolder);

// The Run value's data: the program's path in double quotes, a blank and "/autorun".
std::wstring AutoStartCommand(const std::wstring& programPath);

// The Run value's name: the program file's name without folder and extension.
std::wstring AutoStartValueName(const std::wstring& programPath);

// Whether config.ini in `folder` says the switch is on (AutoBoot 1 or more).
bool ReadAutoStartSwitch(const std::wstring& folder);

// Sets or deletes the Run value and writes AutoBoot "1" or "0". Failures are not
// examined: the switch the player sees follows the window's own flag.
void WriteAutoStartSwitch(bool on, const std::wstring& programPath, const std::wstring& folder);
