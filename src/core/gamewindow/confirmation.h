#pragma once

#include <string>
#include <string_view>

#include "core/packed/config_records.h"

// A question put to the player before the game window closes or restarts the program.
struct Confirmation {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
};

// Caption: `initname`, or when that is empty the program file's name without folder and
// extension. Text: `closeMsg`. `programPath` is the program's own file, in UTF-8.
Confirmation CloseConfirmation(const LauncherSettings& settings, std::string_view programPath);
