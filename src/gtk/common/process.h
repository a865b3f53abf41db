#pragma once

#include <optional>
#include <string>

// The running program's own file, resolved through /proc; nullopt when the system does not
// give it.
std::optional<std::string> OwnProgramPath();

// The process's current directory; nullopt when it cannot be read.
std::optional<std::string> CurrentDirectory();

// Deletes the files a self-update leaves behind in `directory`; failures are ignored.
void RemoveUpdateLeftovers(const std::string& directory);

// Deletes the backup an update left beside the program `programPath`, if any.
void RemoveUpdateBackup(const std::string& programPath);

// Starts the program's own file again, without arguments, neither waited for nor checked.
void RestartProgram();
