#pragma once

#include <string>

// Auto-start at logon, by the rules of gamewindow/auto_start_rules.h: the user's Run value
// and the AutoBoot switch of the config.ini those rules name, for the program at
// `programPath` with the desktop folder `desktopFolder`.

// Whether config.ini says the switch is on (AutoBoot 1 or more).
bool ReadAutoStartSwitch(const std::wstring& programPath, const std::wstring& desktopFolder);

// Sets or deletes the Run value and writes AutoBoot "1" or "0". Failures are not
// examined: the switch the player sees follows the window's own flag.
void WriteAutoStartSwitch(bool on, const std::wstring& programPath, const std::wstring& desktopFolder);
