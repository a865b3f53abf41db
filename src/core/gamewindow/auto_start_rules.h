#pragma once

#include <string>
#include <string_view>

// Auto-start at logon on Windows: a value under the user's Run key that starts the program
// with "/autorun", mirrored as [Setup] AutoBoot in a config.ini beside the program (or in
// the root of the desktop's drive when the program lies on the desktop). Paths are
// Windows paths in UTF-8.

inline constexpr const char* kAutoStartRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kAutoStartSection = "Setup";
inline constexpr const char* kAutoStartKey = "AutoBoot";
inline constexpr const char* kAutoStartIniName = "config.ini";

// The folder whose config.ini holds the switch, with a trailing backslash: the program's
// folder, or the first three characters of the desktop folder (its drive's root, "C:\")
// when the program lies on the desktop itself. Folders compare without regard to case,
// as the file system does.
std::string AutoStartFolder(std::string_view programPath, std::string_view desktopFolder);

// The config.ini in that folder.
std::string AutoStartIniPath(std::string_view folder);

// The Run value's data: the program's path in double quotes, a blank and "/autorun".
std::string AutoStartCommand(std::string_view programPath);

// The Run value's name: the program file's name without folder and extension.
std::string AutoStartValueName(std::string_view programPath);
