#pragma once

#include <optional>
#include <string>

#include "core/packed/launcher_config.h"
#include "win32/packed/mapped_file.h"

// The full path of the running program's own file, or nullopt when the system does not give it.
std::optional<std::wstring> OwnProgramPath();

// The process's current directory, or nullopt when the system does not give it.
std::optional<std::wstring> CurrentDirectory();

// Shows a start-up failure: a message box without owner, OK only, captioned "启动失败".
void ShowStartupFailure(const char* message);

// Maps the program file at `path` into `programFile` and runs the configuration steps
// over its bytes. Failures go to `config`'s reporter: "CreateMapFile fail" when the
// mapping cannot be created, nothing when the file cannot be opened or viewed. The
// configuration points into the mapping, so `programFile` must outlive `config`.
bool LoadConfigurationFromProgramFile(const wchar_t* path, MappedFile& programFile, LauncherConfig& config);
