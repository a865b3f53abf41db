/*
 * Reads a PNG file's width and height from its first 24 bytes without decoding any image data. It
 * checks the fixed eight-byte PNG signature and that the first chunk is a 13-byte IHDR.
 */
#include "core/packed/png_info.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
  // Signature, then the IHDR chunk: length 13, type, width, height.
  constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;
  if (bytes.size() < kHeaderEnd || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return std::nullopt;
  }
  const std::uint8_t* chunk = bytes.data() + 8;
  // Width and height are IHDR's first two big-endian fields, at file offsets 16 and 20. They are
  // returned as stored, zero included.
  if (BigEndian32(chunk) != 13 || !std::equal(chunk + 4, chunk + 8, "IHDR")) return std::nullopt;
  return PngSize{BigEndian32(chunk + 8), BigEndian32(chunk + 12)};
}
