#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);
// Writes through a temporary file beside the target, so a failed write never leaves
// half a program behind.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
