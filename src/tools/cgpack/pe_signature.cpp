/*
 * Decides whether a byte image is a PE file with a certificate table in use, by walking from the
 * MZ header to the PE signature, then the optional header, then data directory 4. Every read goes
 * through Read, which gives nullopt rather than reading past the end, so a short or malformed file
 * yields false.
 */
#include "cgpack/pe_signature.h"

#include <optional>

namespace {

std::optional<std::uint32_t> Read(const std::vector<std::uint8_t>& bytes, std::uint64_t offset, int width) {
  // The second test subtracts only after the first has ruled out offset > size, so it cannot wrap;
  // with 10 bytes, offset 8 and width 4 fail because 4 > 2.
  if (offset > bytes.size() || static_cast<std::uint64_t>(width) > bytes.size() - offset) return std::nullopt;
  std::uint32_t value = 0;
  // Little-endian: the highest byte is shifted in first.
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
  return value;
}

}  // namespace

bool HasAuthenticodeSignature(const std::vector<std::uint8_t>& program) {
  constexpr std::uint32_t kSecurityDirectory = 4;
  if (program.size() < 2 || program[0] != 'M' || program[1] != 'Z') return false;
  const auto peHeader = Read(program, 0x3C, 4);
  if (!peHeader || Read(program, *peHeader, 4) != 0x00004550u) return false;  // "PE\0\0"
  // Skips the 4-byte signature and the 20-byte file header.
  const std::uint64_t optional = std::uint64_t{*peHeader} + 24;
  const auto magic = Read(program, optional, 2);
  if (!magic || (*magic != 0x10B && *magic != 0x20B)) return false;
  // The directory count and the directories follow the fields that differ in width.
  const std::uint64_t countAt = optional + (*magic == 0x10B ? 92 : 108);
  const auto count = Read(program, countAt, 4);
  // Directory 4 exists only when the count is at least 5.
  if (!count || *count <= kSecurityDirectory) return false;
  // Each directory entry is 8 bytes, a location and then a size.
  const std::uint64_t entry = countAt + 4 + kSecurityDirectory * 8;
  const auto offset = Read(program, entry, 4);
  const auto size = Read(program, entry + 4, 4);
  return offset && size && *offset != 0 && *size != 0;
}
