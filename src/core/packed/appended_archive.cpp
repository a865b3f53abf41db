/*
 * Finds where data appended to an executable begins and, for PE images, where the signature table
 * starts, so that the archive window ends before it. FindAppendedArchive picks PE or ELF from the
 * first bytes. For PE it takes the end of the last section's raw data. For ELF it takes the
 * farthest end of the header, the header tables and the sections and segments they list.
 * FindArchiveWindow combines that start with the certificate table's offset, and
 * BytesBeyondCertificates measures what follows the first certificate entry. Every read goes
 * through Reader, so a truncated or malformed header makes a lookup fail rather than read past the
 * buffer.
 */
#include "core/packed/appended_archive.h"

#include <algorithm>

namespace {

// Bounds-checked little/big-endian reads over a byte range.
class Reader {
 public:
  Reader(const std::uint8_t* bytes, std::size_t size, bool bigEndian = false)
      : bytes_(bytes), size_(size), bigEndian_(bigEndian) {}

  std::optional<std::uint64_t> Read(std::uint64_t offset, int width) const {
    // Written as width > size_ - offset so that offset + width cannot overflow; e.g. size 10,
    // offset 8, width 4 gives 4 > 2 and is refused.
    if (offset > size_ || static_cast<std::uint64_t>(width) > size_ - offset) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
      // Bytes are folded in from most to least significant; e.g. bytes 01 02 read as width 2 give
      // 0x0201 little-endian and 0x0102 big-endian.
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
  // The file offset of the PE header is stored at 0x3C of the DOS header.
  const auto peHeader = in.Read(0x3C, 4);
  if (!peHeader) return std::nullopt;
  const auto signature = in.Read(*peHeader, 4);
  if (!signature || *signature != 0x00004550) return std::nullopt;  // "PE\0\0"
  const auto sectionCount = in.Read(*peHeader + 6, 2);
  const auto optionalHeaderSize = in.Read(*peHeader + 20, 2);
  if (!sectionCount || !optionalHeaderSize || *sectionCount == 0) return std::nullopt;
  const std::uint64_t table = *peHeader + 24 + *optionalHeaderSize;
  // The section table follows the 24-byte signature and file header plus the optional header; e.g.
  // PE header at 0x80, optional header 0xF0, 3 sections: table at 0x188, last entry at 0x1D8.
  const std::uint64_t last = table + (*sectionCount - 1) * kPeSectionHeaderSize;
  // The entry holds the raw data size at +16 and the raw data pointer at +20; their sum is taken
  // as where the appended data begins.
  const auto rawSize = in.Read(last + 16, 4);
  const auto rawPointer = in.Read(last + 20, 4);
  if (!rawSize || !rawPointer) return std::nullopt;
  const std::uint64_t end = *rawPointer + *rawSize;
  // An end past the file means the headers do not describe this buffer.
  if (end > size) return std::nullopt;
  return static_cast<std::size_t>(end);
}

std::optional<std::size_t> FindBehindElf(const std::uint8_t* bytes, std::size_t size) {
  if (size < 16) return std::nullopt;
  // Byte 4 is the ELF class (1 for 32-bit, 2 for 64-bit) and byte 5 the data encoding (2 for
  // big-endian).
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
  if (end > size) return std::nullopt;  // a file shorter than its own header
  // A range past the buffer is refused, so end never exceeds size; otherwise end grows to the
  // range's end.
  const auto extend = [&](std::uint64_t offset, std::uint64_t length) {
    if (offset > size || length > size - offset) return false;
    end = std::max(end, offset + length);
    return true;
  };

  // The section header table itself counts toward the extent. Its size is a product of two 16-bit
  // fields, so it cannot overflow.
  if (*shnum > 0 && !extend(*shoff, *shentsize * *shnum)) return std::nullopt;
  for (std::uint64_t i = 0; i < *shnum; ++i) {
    const std::uint64_t entry = *shoff + i * *shentsize;
    const auto type = in.Read(entry + 4, 4);
    const auto offset = in.Read(entry + (is64 ? 0x18 : 0x10), word);
    const auto length = in.Read(entry + (is64 ? 0x20 : 0x14), word);
    if (!type || !offset || !length) return std::nullopt;
    constexpr std::uint64_t kNoBits = 8;
    // Sections of type 8 hold no bytes in the file, so their size is not counted.
    if (*type != kNoBits && !extend(*offset, *length)) return std::nullopt;
  }

  // Program headers and the segments they describe count too; e.g. a segment at 0x1000 of 0x200
  // bytes raises end to at least 0x1200.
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

// A PE image's certificate table: the security entry (index 4) of the data directories
// at the end of the optional header, whose fixed fields differ in width between the
// 32-bit (magic 0x10B) and 64-bit (0x20B) layouts.
std::optional<CertificateTable> FindPeCertificateTable(const Reader& in) {
  constexpr std::uint64_t kSecurityDirectory = 4;
  const auto peHeader = in.Read(0x3C, 4);
  // Comparing the optional to the value gives false when the read failed.
  if (!peHeader || in.Read(*peHeader, 4) != 0x00004550) return std::nullopt;
  const auto optionalHeaderSize = in.Read(*peHeader + 20, 2);
  const std::uint64_t optional = *peHeader + 24;
  const auto magic = in.Read(optional, 2);
  if (!optionalHeaderSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
  // e.g. a 64-bit optional header at 0x98 puts the count at 0x104 and the security entry at 0x104
  // + 4 + 32 = 0x128.
  const std::uint64_t countAt = optional + (*magic == 0x10B ? 92 : 108);
  const std::uint64_t entry = countAt + 4 + kSecurityDirectory * 8;
  const auto count = in.Read(countAt, 4);
  // The directory must list the security entry, and that entry must lie inside the declared
  // optional header.
  if (!count || *count <= kSecurityDirectory || entry + 8 > optional + *optionalHeaderSize) return std::nullopt;
  const auto offset = in.Read(entry, 4);
  const auto length = in.Read(entry + 4, 4);
  // A zero offset or length means there is no certificate table.
  if (!offset || !length || *offset == 0 || *length == 0) return std::nullopt;
  return CertificateTable{static_cast<std::uint32_t>(*offset), static_cast<std::uint32_t>(*length)};
}

// The length of the DER element (tag and length octets included) that starts a certificate
// of `available` bytes, when it is a SEQUENCE of definite length that fits.
std::optional<std::uint64_t> DerSequenceLength(const Reader& in, std::uint64_t at, std::uint64_t available) {
  const auto tag = in.Read(at, 1);
  const auto first = in.Read(at + 1, 1);
  if (available < 2 || !tag || !first || *tag != 0x30) return std::nullopt;
  // Short form: a first length octet below 0x80 is the length itself.
  std::uint64_t header = 2, length = *first;
  // Long form: the low seven bits count the length octets that follow; e.g. 30 82 01 F4 has a
  // 4-byte header and length 500, so 504 in all.
  if (*first >= 0x80) {
    const std::uint64_t octets = *first & 0x7F;
    // Zero length octets (indefinite length) and more than four are refused.
    if (octets == 0 || octets > 4 || available < 2 + octets) return std::nullopt;
    length = 0;
    for (std::uint64_t i = 0; i < octets; ++i) {
      const auto octet = in.Read(at + 2 + i, 1);
      if (!octet) return std::nullopt;
      length = (length << 8) | *octet;
    }
    header += octets;
  }
  // available - header cannot wrap, since available was checked to hold the header.
  if (length > available - header) return std::nullopt;
  return header + length;
}

}  // namespace

std::optional<CertificateTable> FindCertificateTable(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < 2 || bytes[0] != 'M' || bytes[1] != 'Z') return std::nullopt;
  return FindPeCertificateTable(Reader(bytes, size));
}

std::optional<ArchiveWindow> FindArchiveWindow(const std::uint8_t* bytes, std::size_t size) {
  const auto start = FindAppendedArchive(bytes, size);
  if (!start) return std::nullopt;
  const auto table = FindCertificateTable(bytes, size);
  // Without a certificate table the archive runs to the end of the file.
  if (!table) return ArchiveWindow{*start, size, false};
  // A table that starts before the archive or past the file leaves no window.
  if (table->offset < *start || table->offset > size) return std::nullopt;
  return ArchiveWindow{*start, table->offset, true};
}

std::optional<std::uint64_t> BytesBeyondCertificates(const std::uint8_t* bytes, std::size_t size,
                                                     const CertificateTable& table) {
  if (bytes == nullptr || table.offset > size) return std::nullopt;
  const Reader in(bytes, size);
  const std::uint64_t available = size - table.offset;
  // The first entry holds the signature; anything a signer nests (further signatures)
  // lives inside its PKCS#7 structure.
  const auto length = in.Read(table.offset, 4);
  // The entry holds a 4-byte length, a 2-byte revision and a 2-byte type at +6; the certificate
  // itself starts at +8.
  const auto type = in.Read(table.offset + 6, 2);
  // An entry that cannot be read, or whose length is under 8 or past the file, leaves the whole
  // remainder counted as beyond.
  if (!length || !type || *length < 8 || *length > available) return available;
  constexpr std::uint64_t kPkcsSignedData = 2;
  std::uint64_t covered = *length;
  if (*type == kPkcsSignedData) {
    // For signed data whose DER sequence parses, its length replaces the declared one; otherwise
    // the declared length stands.
    if (const auto der = DerSequenceLength(in, table.offset + 8, *length - 8)) covered = 8 + *der;
  }
  // Zero padding up to the next 8-byte boundary belongs to the entry.
  const std::uint64_t aligned = std::min<std::uint64_t>((covered + 7) / 8 * 8, available);
  bool zeros = true;
  for (std::uint64_t i = covered; i < aligned && zeros; ++i) zeros = bytes[table.offset + i] == 0;
  if (zeros) covered = aligned;
  return available - covered;
}

std::optional<std::size_t> FindAppendedArchive(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < 4) return std::nullopt;
  // A file starting with "MZ" is read as PE and one starting with 0x7F "ELF" as ELF; any other
  // file gives no archive.
  if (bytes[0] == 'M' && bytes[1] == 'Z') return FindBehindPe(Reader(bytes, size), size);
  if (bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F') {
    return FindBehindElf(bytes, size);
  }
  return std::nullopt;
}
