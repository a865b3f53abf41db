#include "packed/appended_archive.h"

#include <algorithm>

namespace {

// Bounds-checked little/big-endian reads over a byte range.
class Reader {
 public:
  Reader(const std::uint8_t* bytes, std::size_t size, bool bigEndian = false)
      : bytes_(bytes), size_(size), bigEndian_(bigEndian) {}

  std::optional<std::uint64_t> Read(std::uint64_t offset, int width) const {
    if (offset > size_ || static_cast<std::uint64_t>(width) > size_ - offset) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
      const int index = bigEndian_ ? i : width - 1 - i;
      value = (value << 8) | bytes_[offset + index];
    }
    return value;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  bool bigEndian_;
};

constexpr std::uint64_t kPeSectionHeaderSize = 40;

std::optional<std::size_t> FindBehindPe(const Reader& in, std::size_t size) {
  const auto peHeader = in.Read(0x3C, 4);
  if (!peHeader) return std::nullopt;
  const auto signature = in.Read(*peHeader, 4);
  if (!signature || *signature != 0x00004550) return std::nullopt;  // "PE\0\0"
  const auto sectionCount = in.Read(*peHeader + 6, 2);
  const auto optionalHeaderSize = in.Read(*peHeader + 20, 2);
  if (!sectionCount || !optionalHeaderSize || *sectionCount == 0) return std::nullopt;
  const std::uint64_t table = *peHeader + 24 + *optionalHeaderSize;
  const std::uint64_t last = table + (*sectionCount - 1) * kPeSectionHeaderSize;
  const auto rawSize = in.Read(last + 16, 4);
  const auto rawPointer = in.Read(last + 20, 4);
  if (!rawSize || !rawPointer) return std::nullopt;
  const std::uint64_t end = *rawPointer + *rawSize;
  if (end > size) return std::nullopt;
  return static_cast<std::size_t>(end);
}

std::optional<std::size_t> FindBehindElf(const std::uint8_t* bytes, std::size_t size) {
  if (size < 16) return std::nullopt;
  const bool is64 = bytes[4] == 2;
  if ((bytes[4] != 1 && bytes[4] != 2) || (bytes[5] != 1 && bytes[5] != 2)) return std::nullopt;
  const Reader in(bytes, size, bytes[5] == 2);
  const int word = is64 ? 8 : 4;

  // Offsets of the header fields differ between the 32- and 64-bit layouts.
  const std::uint64_t phoffAt = is64 ? 0x20 : 0x1C;
  const std::uint64_t shoffAt = is64 ? 0x28 : 0x20;
  const std::uint64_t countsAt = is64 ? 0x36 : 0x2A;  // phentsize, phnum, shentsize, shnum
  const auto phoff = in.Read(phoffAt, word);
  const auto shoff = in.Read(shoffAt, word);
  const auto phentsize = in.Read(countsAt, 2);
  const auto phnum = in.Read(countsAt + 2, 2);
  const auto shentsize = in.Read(countsAt + 4, 2);
  const auto shnum = in.Read(countsAt + 6, 2);
  if (!phoff || !shoff || !phentsize || !phnum || !shentsize || !shnum) return std::nullopt;

  std::uint64_t end = is64 ? 64 : 52;  // the ELF header itself
  const auto extend = [&](std::uint64_t offset, std::uint64_t length) {
    if (offset > size || length > size - offset) return false;
    end = std::max(end, offset + length);
    return true;
  };

  if (*shnum > 0 && !extend(*shoff, *shentsize * *shnum)) return std::nullopt;
  for (std::uint64_t i = 0; i < *shnum; ++i) {
    const std::uint64_t entry = *shoff + i * *shentsize;
    const auto type = in.Read(entry + 4, 4);
    const auto offset = in.Read(entry + (is64 ? 0x18 : 0x10), word);
    const auto length = in.Read(entry + (is64 ? 0x20 : 0x14), word);
    if (!type || !offset || !length) return std::nullopt;
    constexpr std::uint64_t kNoBits = 8;
    if (*type != kNoBits && !extend(*offset, *length)) return std::nullopt;
  }

  if (*phnum > 0 && !extend(*phoff, *phentsize * *phnum)) return std::nullopt;
  for (std::uint64_t i = 0; i < *phnum; ++i) {
    const std::uint64_t entry = *phoff + i * *phentsize;
    const auto offset = in.Read(entry + (is64 ? 0x08 : 0x04), word);
    const auto length = in.Read(entry + (is64 ? 0x20 : 0x10), word);
    if (!offset || !length) return std::nullopt;
    if (!extend(*offset, *length)) return std::nullopt;
  }
  return static_cast<std::size_t>(end);
}

}  // namespace

std::optional<std::size_t> FindAppendedArchive(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < 4) return std::nullopt;
  if (bytes[0] == 'M' && bytes[1] == 'Z') return FindBehindPe(Reader(bytes, size), size);
  if (bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F') {
    return FindBehindElf(bytes, size);
  }
  return std::nullopt;
}
