#pragma once

#include <string>

// Starting the program at logon: an entry in the user's autostart folder that runs the
// program with "/autorun". The entry itself is the switch.
bool ReadAutoStart();

// Writes the entry when `on`, removes it otherwise; `name` is the entry's name (UTF-8).
// Failures are not reported: the switch shown follows the player's choice.
void WriteAutoStart(bool on, const std::string& name);
