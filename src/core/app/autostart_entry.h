#pragma once

#include <optional>
#include <string>
#include <string_view>

// Starting the program at logon on desktops that follow the XDG autostart convention: a
// desktop entry in the user's autostart folder that runs the program with "/autorun".

// The entry's file name: the program file's base name (ProgramBaseName), or "gameclient"
// when that is empty, with ".desktop".
std::string AutostartFileName(std::string_view programPath);

// The entry's text (DesktopEntryText): it starts the program with "/autorun"; `name`
// (UTF-8) is its label. Nothing for a path that an entry cannot carry.
std::optional<std::string> AutostartDesktopEntry(std::string_view programPath, std::string_view name);
