#pragma once

// Files a self-update leaves behind: the replaced program file, kept beside the program,
// and the script that swapped it, in the current directory. Start-up deletes them.
inline constexpr const char kUpdateBackupName[] = "Launcher_back_up.exe";
inline constexpr const char kUpdateScriptName[] = "Launcher_update.bat";
inline constexpr const char* kUpdateLeftoverNames[] = {kUpdateBackupName, kUpdateScriptName};
