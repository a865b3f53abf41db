#pragma once

// Files a self-update leaves in the current directory: the replaced program file and the
// script that swapped it. Start-up deletes them.
inline constexpr const char* kUpdateLeftoverNames[] = {"Launcher_back_up.exe", "Launcher_update.bat"};
