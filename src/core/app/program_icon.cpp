/*
 * Walks the directory of an .ico file and returns the PNG-coded image with the greatest width, as
 * a view into the caller's own bytes.
 */
#include "core/app/program_icon.h"

#include <algorithm>
#include <array>

namespace {

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Little-endian: low byte first.
  return bytes[at] | (bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

std::span<const std::uint8_t> LargestPngInIcon(std::span<const std::uint8_t> icon) {
  // Header: reserved 0, type 1 (icon), entry count; then 16 bytes per entry.
  constexpr std::size_t kHeader = 6, kEntry = 16;
  if (icon.size() < kHeader || Read16(icon, 0) != 0 || Read16(icon, 2) != 1) return {};
  const std::size_t count = Read16(icon, 4);
  // The whole directory must fit in the data; three entries, for example, need 6 + 48 = 54 bytes.
  if (icon.size() < kHeader + count * kEntry) return {};
  std::span<const std::uint8_t> best;
  std::uint32_t bestWidth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeader + i * kEntry;
    const std::uint32_t width = icon[entry] == 0 ? 256 : icon[entry];  // 0 stands for 256
    const std::uint32_t size = Read32(icon, entry + 8);
    const std::uint32_t offset = Read32(icon, entry + 12);
    // Written as a subtraction so that offset plus size never overflows; the entry must also be
    // long enough to hold the signature.
    if (offset > icon.size() || size > icon.size() - offset || size < kPngSignature.size()) continue;
    const auto data = icon.subspan(offset, size);
    // Entries not stored as PNG, such as BMP data, are skipped.
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin())) continue;
    // A strict comparison, so among equal widths the first entry is kept.
    if (width > bestWidth) best = data, bestWidth = width;
  }
  return best;
}
