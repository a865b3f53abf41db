/*
 * Tests FindAppendedArchive, which gives the offset just past the executable image in a buffer,
 * where appended data would begin. It gives nullopt when no complete image can be parsed. PE
 * images come from the fixture MakePe; ELF images are built here in both widths and both byte
 * orders. Every prefix shorter than the image must be rejected, and header fields pointing far
 * outside the buffer must give nullopt.
 */
#include "packed/appended_archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures.h"

namespace {

std::optional<std::size_t> Find(const Bytes& bytes) {
  return FindAppendedArchive(bytes.data(), bytes.size());
}

TEST(FindAppendedArchive, PeImages) {
  struct Case {
    const char* what;
    Bytes image;
    std::optional<std::size_t> expected;
  };
  // The expected ends show each pair is a file offset and a size, so this image ends at 0x600 +
  // 0x300 = 0x900.
  const Bytes pe32 = MakePe({{0x400, 0x200}, {0x600, 0x300}});
  // The first section ends further, at 0xA00, but the last table entry ends at 0x400 + 0x100 =
  // 0x500, and that is the answer.
  Bytes lastInTableNotFurthest = MakePe({{0x800, 0x200}, {0x400, 0x100}});
  const Case cases[] = {
      {"32-bit image", pe32, 0x900},
      {"64-bit image: table behind a 240-byte optional header", MakePe({{0x400, 0x80}}, 240), 0x480},
      {"the last entry in table order counts, not the furthest", lastInTableNotFurthest, 0x500},
      {"one section", MakePe({{0x200, 0x10}}), 0x210},
      {"no sections", MakePe({}), std::nullopt},
      {"section beyond the end of the file", Bytes(pe32.begin(), pe32.begin() + 0x800), std::nullopt},
      {"not an executable", ToBytes("PK\x03\x04 this is a zip"), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.image), c.expected) << c.what;
}

TEST(FindAppendedArchive, EveryTruncationOfAHeaderIsRejectedWithoutReadingPastTheEnd) {
  const Bytes pe = MakePe({{0x400, 0x200}, {0x600, 0x300}});
  // Under AddressSanitizer each prefix lives in its own exact-size allocation.
  for (std::size_t size = 0; size < 0x400; ++size) {
    const Bytes prefix(pe.begin(), pe.begin() + size);
    // Every prefix up to 0x400 bytes, where the first section's data starts, must fail.
    EXPECT_EQ(Find(prefix), std::nullopt) << size;
  }
}

TEST(FindAppendedArchive, HostileHeaderOffsets) {
  Bytes farPeHeader = MakePe({{0x400, 0x200}});
  farPeHeader[0x3C] = 0xF0;
  farPeHeader[0x3F] = 0x7F;  // PE header offset near 2 GiB
  // The PE header sits at 0x80 in these images. Offset 20 from it is the optional header size; set
  // to 0xFFFF, it puts the section table beyond the file.
  Bytes hugeOptionalHeader = MakePe({{0x400, 0x200}});
  hugeOptionalHeader[0x80 + 20] = 0xFF;
  hugeOptionalHeader[0x80 + 21] = 0xFF;
  Bytes manySections = MakePe({{0x400, 0x200}});
  // Offset 6 from the PE header is the section count, set to 65535 while only one entry exists.
  manySections[0x80 + 6] = 0xFF;
  manySections[0x80 + 7] = 0xFF;
  Bytes wrappingSection = MakePe({{0x400, 0x200}});
  // The section table follows the 4-byte signature, the 20-byte file header and the 224-byte
  // 32-bit optional header.
  const std::size_t entry = 0x80 + 24 + 224;
  for (int i = 16; i < 24; ++i) wrappingSection[entry + i] = 0xFF;  // size and pointer 0xFFFFFFFF
  // Each image must give nullopt, including the one where a size and pointer of 0xFFFFFFFF would
  // wrap if added in 32 bits.
  for (const Bytes* image : {&farPeHeader, &hugeOptionalHeader, &manySections, &wrappingSection}) {
    EXPECT_EQ(Find(*image), std::nullopt);
  }
}

// A minimal ELF image: header, one program header and two section headers, one of
// them NOBITS whose size must not count.
Bytes MakeElf(bool is64, bool bigEndian) {
  // Starts at 0x400 bytes so every field can be written, then is cut after the section header
  // table.
  Bytes elf(0x400, 0);
  const auto put = [&](std::size_t offset, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
      // Little endian puts the least significant byte first; big endian puts the most significant
      // first.
      const int shift = 8 * (bigEndian ? width - 1 - i : i);
      elf[offset + i] = static_cast<std::uint8_t>(value >> shift);
    }
  };
  elf[0] = 0x7F, elf[1] = 'E', elf[2] = 'L', elf[3] = 'F';
  // The class byte is 1 for 32-bit and 2 for 64-bit. The data byte after it is 1 for little endian
  // and 2 for big endian.
  elf[4] = is64 ? 2 : 1;
  elf[5] = bigEndian ? 2 : 1;
  const int word = is64 ? 8 : 4;
  const std::size_t phoff = 0x40, shoff = 0x300;
  const int phentsize = is64 ? 56 : 32, shentsize = is64 ? 64 : 40;
  // The program and section header offsets sit at 0x1C and 0x20 in 32-bit headers, and at 0x20 and
  // 0x28 in 64-bit ones.
  put(is64 ? 0x20 : 0x1C, phoff, word);
  put(is64 ? 0x28 : 0x20, shoff, word);
  // The program header entry size and count follow here, then the section header entry size and
  // count, 2 bytes each.
  const std::size_t counts = is64 ? 0x36 : 0x2A;
  put(counts, phentsize, 2);
  put(counts + 2, 1, 2);
  put(counts + 4, shentsize, 2);
  put(counts + 6, 2, 2);
  // Segment: file data 0x100..0x200.
  put(phoff + (is64 ? 0x08 : 0x04), 0x100, word);
  put(phoff + (is64 ? 0x20 : 0x10), 0x100, word);
  // Section 0: PROGBITS at 0x200, 0x80 bytes. Section 1: NOBITS claiming 1 MiB.
  for (int i = 0; i < 2; ++i) {
    const std::size_t entry = shoff + i * shentsize;
    // Section type 1 (PROGBITS) for the first section and 8 (NOBITS) for the second, then the
    // offset and size of each.
    put(entry + 4, i == 0 ? 1 : 8, 4);
    put(entry + (is64 ? 0x18 : 0x10), 0x200, word);
    put(entry + (is64 ? 0x20 : 0x14), i == 0 ? 0x80 : 0x100000, word);
  }
  // The image ends at 0x300 + 2 * 40 = 0x350 in 32-bit and 0x300 + 2 * 64 = 0x380 in 64-bit. The
  // segment ends at 0x200, section 0 at 0x280, and the 1 MiB NOBITS size is not counted.
  elf.resize(shoff + 2 * shentsize);
  return elf;
}

TEST(FindAppendedArchive, ElfImages) {
  for (const bool is64 : {false, true}) {
    for (const bool bigEndian : {false, true}) {
      const Bytes elf = MakeElf(is64, bigEndian);
      // The section header table is the furthest part of these images.
      EXPECT_EQ(Find(elf), elf.size()) << is64 << bigEndian;
      const Bytes packed = Concat(elf, ToBytes("appended"));
      // Appended bytes must not move the answer.
      EXPECT_EQ(Find(packed), elf.size()) << is64 << bigEndian;
      for (std::size_t size = 0; size < elf.size(); ++size) {
        const Bytes prefix(elf.begin(), elf.begin() + size);
        EXPECT_EQ(Find(prefix), std::nullopt) << is64 << bigEndian << " truncated to " << size;
      }
    }
  }
}

}  // namespace
