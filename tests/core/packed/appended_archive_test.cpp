/*
 * Tests how the code locates data appended to an executable. FindAppendedArchive returns where a
 * PE or ELF image's own data ends, and FindCertificateTable reads a PE image's security directory.
 * FindArchiveWindow combines them into the span an archive may occupy and reports whether the
 * program is signed. BytesBeyondCertificates counts bytes in or after the certificate table that
 * its entries do not account for. Images come from the helpers in fixtures.h and the local
 * MakeElf, are altered byte by byte, and every case expects exact offsets or nullopt.
 */
#include "core/packed/appended_archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures.h"

namespace {

// Works on the vector's own storage, so a truncated copy gives the function exactly its size.
std::optional<std::size_t> Find(const Bytes& bytes) {
  return FindAppendedArchive(bytes.data(), bytes.size());
}

TEST(FindAppendedArchive, PeImages) {
  struct Case {
    const char* what;
    Bytes image;
    std::optional<std::size_t> expected;
  };
  // Going by the expected values, each pair is a section's file offset and size. The end of the
  // last table entry counts: 0x600 + 0x300 = 0x900, and in the second image 0x400 + 0x100 = 0x500,
  // even though its first entry ends further out, at 0xA00. Copying only 0x800 bytes cuts the file
  // before that 0x900 end, giving nullopt.
  const Bytes pe32 = MakePe({{0x400, 0x200}, {0x600, 0x300}});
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

// Every prefix shorter than the first section's offset 0x400 must be rejected.
TEST(FindAppendedArchive, EveryTruncationOfAHeaderIsRejectedWithoutReadingPastTheEnd) {
  const Bytes pe = MakePe({{0x400, 0x200}, {0x600, 0x300}});
  // Under AddressSanitizer each prefix lives in its own exact-size allocation.
  for (std::size_t size = 0; size < 0x400; ++size) {
    const Bytes prefix(pe.begin(), pe.begin() + size);
    EXPECT_EQ(Find(prefix), std::nullopt) << size;
  }
}

// Each image has one header field pushed out of range: the PE header offset at 0x3C; the optional
// header size 20 bytes and the section count 6 bytes past the PE header at 0x80; and the first
// section's raw size and raw pointer set to 0xFFFFFFFF, so that their 32-bit sum wraps. All must
// give nullopt.
TEST(FindAppendedArchive, HostileHeaderOffsets) {
  Bytes farPeHeader = MakePe({{0x400, 0x200}});
  farPeHeader[0x3C] = 0xF0;
  farPeHeader[0x3F] = 0x7F;  // PE header offset near 2 GiB
  Bytes hugeOptionalHeader = MakePe({{0x400, 0x200}});
  hugeOptionalHeader[0x80 + 20] = 0xFF;
  hugeOptionalHeader[0x80 + 21] = 0xFF;
  Bytes manySections = MakePe({{0x400, 0x200}});
  manySections[0x80 + 6] = 0xFF;
  manySections[0x80 + 7] = 0xFF;
  Bytes wrappingSection = MakePe({{0x400, 0x200}});
  // The first section entry follows the 4-byte signature, the 20-byte file header and the 224-byte
  // optional header.
  const std::size_t entry = 0x80 + 24 + 224;
  for (int i = 16; i < 24; ++i) wrappingSection[entry + i] = 0xFF;  // size and pointer 0xFFFFFFFF
  for (const Bytes* image : {&farPeHeader, &hugeOptionalHeader, &manySections, &wrappingSection}) {
    EXPECT_EQ(Find(*image), std::nullopt);
  }
}

TEST(FindArchiveWindow, ACertificateTableEndsTheWindow) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const Bytes packed = Concat(program, ToBytes("an archive"));
  const Bytes signedPacked = SignPe(packed);
  // The signer places the table at the packed size rounded up to a multiple of 8, and the window
  // then ends there.
  const std::size_t table = (packed.size() + 7) / 8 * 8;
  // 0x480 plus the 10-byte text is 0x48A, which rounds up to 0x490, that is 0x480 + 16.
  Bytes signed64 = SignPe(Concat(MakePe({{0x400, 0x80}}, 240), ToBytes("an archive")));
  Bytes tableInsideImage = signedPacked;
  SetCertificateTable(tableInsideImage, 0x500, 0x100);
  Bytes tableBeyondFile = signedPacked;
  SetCertificateTable(tableBeyondFile, static_cast<std::uint32_t>(signedPacked.size() + 8), 0x10);
  Bytes fewDirectories = signedPacked;
  // 0x98 is the optional header (0x80 + 24), and 92 bytes into it is the directory count; with a
  // count of 4, directory index 4 does not exist.
  fewDirectories[0x98 + 92] = 4;  // the security entry is the fifth directory
  // A 128-byte optional header ends before the security directory entry, so the file is read as
  // unsigned.
  Bytes shortOptionalHeader = SignPe(Concat(MakePe({{0x400, 0x200}}, 128), ToBytes("an archive")));
  Bytes emptyTable = signedPacked;
  SetCertificateTable(emptyTable, static_cast<std::uint32_t>(table), 0);
  struct Case {
    const char* what;
    Bytes file;
    std::optional<CertificateTable> table;
    std::optional<ArchiveWindow> window;
  };
  // The expected table runs from at to the end of the file.
  const auto tableOf = [](const Bytes& file, std::size_t at) {
    return CertificateTable{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(file.size() - at)};
  };
  // A table starting before the image's end or past the file voids the window. No directory, a
  // too-short header or a zero length counts as unsigned, with the window running to the file's
  // end.
  const Case cases[] = {
      {"unsigned", packed, std::nullopt, ArchiveWindow{0x600, packed.size(), false}},
      {"signed", signedPacked, tableOf(signedPacked, table), ArchiveWindow{0x600, table, true}},
      {"signed 64-bit image", signed64, tableOf(signed64, 0x480 + 16), ArchiveWindow{0x480, 0x480 + 16, true}},
      {"signed without an archive", SignPe(program), tableOf(SignPe(program), 0x600),
       ArchiveWindow{0x600, 0x600, true}},
      {"table starting inside the image", tableInsideImage, CertificateTable{0x500, 0x100}, std::nullopt},
      {"table starting beyond the file", tableBeyondFile,
       CertificateTable{static_cast<std::uint32_t>(signedPacked.size() + 8), 0x10}, std::nullopt},
      {"only four directories", fewDirectories, std::nullopt, ArchiveWindow{0x600, signedPacked.size(), false}},
      {"optional header too short for the directory", shortOptionalHeader, std::nullopt,
       ArchiveWindow{0x600, shortOptionalHeader.size(), false}},
      {"table of length 0", emptyTable, std::nullopt, ArchiveWindow{0x600, emptyTable.size(), false}},
  };
  for (const Case& c : cases) {
    const auto found = FindCertificateTable(c.file.data(), c.file.size());
    EXPECT_EQ(found.has_value(), c.table.has_value()) << c.what;
    if (found && c.table) {
      EXPECT_EQ(found->offset, c.table->offset) << c.what;
      EXPECT_EQ(found->size, c.table->size) << c.what;
    }
    const auto window = FindArchiveWindow(c.file.data(), c.file.size());
    ASSERT_EQ(window.has_value(), c.window.has_value()) << c.what;
    if (window) {
      EXPECT_EQ(window->start, c.window->start) << c.what;
      EXPECT_EQ(window->end, c.window->end) << c.what;
      EXPECT_EQ(window->signedProgram, c.window->signedProgram) << c.what;
    }
  }
}

TEST(BytesBeyondCertificates, CountsWhatNoCertificateExplains) {
  const Bytes packed = Concat(MakePe({{0x400, 0x200}}), ToBytes("an archive"));
  const Bytes signedPacked = SignPe(packed);
  const Bytes zip = MakeZip({{"config/cg.txt", "[global]\nlinkCount=1\n"}});
  // The entry length is set to 3, shorter than the 8-byte entry header. Nothing in the table is
  // then explained, and the whole table counts as beyond: the file size minus the table offset.
  Bytes garbledEntry = signedPacked;
  const std::size_t table = (packed.size() + 7) / 8 * 8;
  garbledEntry[table] = 3;  // an entry length below the entry's own header
  garbledEntry[table + 1] = 0;
  Bytes notDer = signedPacked;
  notDer[table + 8] = 0x31;  // not a SEQUENCE: the whole entry is taken as the certificate
  struct Case {
    const char* what;
    Bytes file;
    std::optional<std::uint64_t> beyond;
  };
  // A properly signed file has 0 bytes beyond, with or without padding after the DER (1416 is
  // already a multiple of 8). A ZIP stuffed into the entry counts its size, and 5 bytes behind the
  // table count 5. An entry whose certificate does not begin as a SEQUENCE is taken whole, so the
  // ZIP inside it counts 0.
  const Case cases[] = {
      {"as signed", signedPacked, 0},
      {"as signed, the DER already a multiple of 8", SignPe(packed, 1416), 0},
      {"a ZIP stuffed into the entry", StuffCertificateTable(signedPacked, zip), zip.size()},
      {"bytes behind the table", Concat(signedPacked, Bytes(5, 0)), 5},
      {"an entry that is not one", garbledEntry, signedPacked.size() - table},
      {"an entry that is not DER", StuffCertificateTable(notDer, zip), 0},
  };
  for (const Case& c : cases) {
    const auto recorded = FindCertificateTable(c.file.data(), c.file.size());
    ASSERT_TRUE(recorded) << c.what;
    EXPECT_EQ(BytesBeyondCertificates(c.file.data(), c.file.size(), *recorded), c.beyond) << c.what;
  }
  // A table starting one byte past the end cannot be measured and gives nullopt.
  const CertificateTable pastTheEnd{static_cast<std::uint32_t>(signedPacked.size() + 1), 8};
  EXPECT_EQ(BytesBeyondCertificates(signedPacked.data(), signedPacked.size(), pastTheEnd), std::nullopt);
}

// A minimal ELF image: header, one program header and two section headers, one of
// them NOBITS whose size must not count.
Bytes MakeElf(bool is64, bool bigEndian) {
  // Builds the image in a zeroed 0x400 buffer, then trims it so the section header table at 0x300
  // is its last part.
  Bytes elf(0x400, 0);
  // Writes value over width bytes in the image's byte order, least significant byte first when
  // little-endian.
  const auto put = [&](std::size_t offset, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = 8 * (bigEndian ? width - 1 - i : i);
      elf[offset + i] = static_cast<std::uint8_t>(value >> shift);
    }
  };
  elf[0] = 0x7F, elf[1] = 'E', elf[2] = 'L', elf[3] = 'F';
  elf[4] = is64 ? 2 : 1;
  elf[5] = bigEndian ? 2 : 1;
  const int word = is64 ? 8 : 4;
  const std::size_t phoff = 0x40, shoff = 0x300;
  const int phentsize = is64 ? 56 : 32, shentsize = is64 ? 64 : 40;
  // e_phoff and e_shoff sit at different offsets in the two classes and take a word of 4 or 8
  // bytes.
  put(is64 ? 0x20 : 0x1C, phoff, word);
  put(is64 ? 0x28 : 0x20, shoff, word);
  // Entry size and count of the program headers, then of the section headers, 2 bytes each: one
  // segment and two sections.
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
    // Type 1 is PROGBITS and 8 is NOBITS; both claim offset 0x200, but only the PROGBITS section's
    // 0x80 bytes occupy the file.
    const std::size_t entry = shoff + i * shentsize;
    put(entry + 4, i == 0 ? 1 : 8, 4);
    put(entry + (is64 ? 0x18 : 0x10), 0x200, word);
    put(entry + (is64 ? 0x20 : 0x14), i == 0 ? 0x80 : 0x100000, word);
  }
  // The image is 0x300 + 2 * 40 = 0x350 bytes for 32-bit and 0x300 + 2 * 64 = 0x380 for 64-bit.
  elf.resize(shoff + 2 * shentsize);
  return elf;
}

// Covers all four class and byte-order combinations. The end found is the file size, and appending
// text leaves it there. The window runs unsigned to the packed file's end, and every shorter
// prefix is rejected.
TEST(FindAppendedArchive, ElfImages) {
  for (const bool is64 : {false, true}) {
    for (const bool bigEndian : {false, true}) {
      const Bytes elf = MakeElf(is64, bigEndian);
      // The section header table is the furthest part of these images.
      EXPECT_EQ(Find(elf), elf.size()) << is64 << bigEndian;
      const Bytes packed = Concat(elf, ToBytes("appended"));
      EXPECT_EQ(Find(packed), elf.size()) << is64 << bigEndian;
      const auto window = FindArchiveWindow(packed.data(), packed.size());
      ASSERT_TRUE(window);
      EXPECT_EQ(window->end, packed.size());
      EXPECT_FALSE(window->signedProgram);
      for (std::size_t size = 0; size < elf.size(); ++size) {
        const Bytes prefix(elf.begin(), elf.begin() + size);
        EXPECT_EQ(Find(prefix), std::nullopt) << is64 << bigEndian << " truncated to " << size;
      }
    }
  }
  // A header naming no sections and no segments, cut short of its own length, is no image
  // either: its end would lie behind the file's.
  for (const bool is64 : {false, true}) {
    Bytes header = {0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(is64 ? 2 : 1), 1};
    // 62 and 50 bytes fall 2 short of the 64-byte and 52-byte ELF headers.
    header.resize(is64 ? 62 : 50, 0);
    EXPECT_EQ(Find(header), std::nullopt) << is64;
  }
}

}  // namespace
