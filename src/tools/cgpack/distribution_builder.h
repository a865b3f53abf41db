#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PackedFile {
  std::string name;  // "config/<relative path>", "/" as separator
  std::vector<std::uint8_t> content;
};

struct BuildOutcome {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
};

// Every regular file under `folder`, named "config/<relative path>" and sorted by name.
// Sets `error` and returns an empty list when the folder cannot be read.
std::vector<PackedFile> ReadConfigFolder(const std::filesystem::path& folder, std::string& error);

// The program's bytes followed by a ZIP archive of `files`. A program that already
// carries appended bytes is refused unless `replace` is set, which drops them first. A
// signed program is refused: it is packed unsigned and signed afterwards.
BuildOutcome BuildDistribution(const std::vector<std::uint8_t>& program, const std::vector<PackedFile>& files,
                               bool replace);
