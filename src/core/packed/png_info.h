#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Width and height from a PNG file's header chunk, or nullopt when the bytes do not
// start like a PNG file.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);
