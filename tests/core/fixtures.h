#pragma once

// Small builders for the byte layouts the tests feed to the packed-configuration code.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../common/bytes.h"

struct PeSection {
  std::uint32_t rawPointer;
  std::uint32_t rawSize;
};

// A PE image header: "MZ", the PE header at 0x80, a file header recording
// `optionalHeaderSize`, and the section table behind the optional header. The bytes
// cover the furthest section end, so nothing is appended yet.
Bytes MakePe(const std::vector<PeSection>& sections, std::uint16_t optionalHeaderSize = 224);

// A ZIP archive holding `entries` (name, content); deflated unless `stored`.
Bytes MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false);

// A minimal PE program with a ZIP of `entries` appended.
Bytes PackedProgram(const std::vector<std::pair<std::string, std::string>>& entries);
