#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The target path stored in the shell link file `link`, or nullopt when it cannot be read.
std::optional<std::wstring> ShortcutTarget(const std::filesystem::path& link);

// The icon location stored in `link` (empty when none), or nullopt when it cannot be read.
std::optional<std::wstring> ShortcutIconLocation(const std::filesystem::path& link);
