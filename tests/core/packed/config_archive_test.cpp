/*
 * Tests how ConfigArchive finds and reads a zip archive appended after a program image built by
 * MakePe. Each test builds a file from image and zip bytes, calls Open on a fresh ConfigArchive
 * and checks the OpenResult; only after kOpened does it query start(), length(), Extract or
 * ItemNames. Get and Add read and patch little-endian fields so that cases can move offsets the
 * way self-extracting tools do, or point them into the image. The cases cover trailers, signed
 * images whose archive must end at the certificate table, exact name lookup, every truncation, and
 * damaged entries, which must read as missing rather than as wrong content.
 */
#include "core/packed/config_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/packed/appended_archive.h"
#include "fixtures.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A directory entry with empty content, a small config and a 3003-byte entry; ExtractsByExactName
// expects ItemNames in this order.
const Entries kEntries = {
    {"config/", ""},
    {"config/cg.txt", "[global]\nlinkCount=1\n"},
    {"config/main1.png", std::string(3000, 'x') + "end"},
};

// Reads `width` bytes at `at` as little-endian, highest byte first. For example bytes 0x34 0x12
// with width 2 give (0x12 << 8) | 0x34 = 0x1234. bytes.at throws when a field runs past the end,
// so a bad offset fails the test instead of reading outside the buffer.
std::uint32_t Get(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
  return value;
}

// The sum wraps modulo 2^32, so a wrapped negative amount moves a field down, as
// ReadsNothingBeforeTheArchive does. The result is written back low byte first.
void Add(Bytes& bytes, std::size_t at, std::uint32_t amount) {
  const std::uint32_t value = Get(bytes, at, 4) + amount;
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// `zip` with its offsets moved by `by`, as self-extracting archive tools adjust them when
// the archive follows `by` bytes of program: the central directory's offset and each
// entry's local header offset.
Bytes CountFromFileStart(Bytes zip, std::uint32_t by) {
  // The end record is taken as the last 22 bytes, that is, an archive with no trailing comment.
  // Within it, offset 10 holds the entry count (2 bytes) and offset 16 the central directory's
  // start.
  const std::size_t record = zip.size() - 22;
  const std::uint32_t directory = Get(zip, record + 16, 4);
  std::size_t entry = directory;
  for (std::uint32_t n = Get(zip, record + 10, 2); n > 0; --n) {
    Add(zip, entry + 42, by);
    entry += 46 + Get(zip, entry + 28, 2) + Get(zip, entry + 30, 2) + Get(zip, entry + 32, 2);
  }
  Add(zip, record + 16, by);
  return zip;
}

// The image alone and the bare zip (no image) both give kNothingAppended. Random bytes, or a zip
// lacking its 22-byte end record, give kNotZip. Every opened case must report start() at the
// image's end, whatever follows the archive or however its offsets count.
TEST(ConfigArchive, OpensWhatFollowsTheImage) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const Bytes zip = MakeZip(kEntries);
  struct Case {
    const char* what;
    Bytes file;
    ConfigArchive::OpenResult expected;
  };
  const Case cases[] = {
      {"an archive", Concat(program, zip), ConfigArchive::OpenResult::kOpened},
      {"an archive followed by a 12 KB trailer", Concat(Concat(program, zip), Bytes(12 * 1024, 0x5A)),
       ConfigArchive::OpenResult::kOpened},
      {"an archive whose offsets count from the file's start",
       Concat(program, CountFromFileStart(zip, static_cast<std::uint32_t>(program.size()))),
       ConfigArchive::OpenResult::kOpened},
      {"nothing appended", program, ConfigArchive::OpenResult::kNothingAppended},
      {"not an executable", zip, ConfigArchive::OpenResult::kNothingAppended},
      {"garbage appended", Concat(program, Bytes(4096, 0xAB)), ConfigArchive::OpenResult::kNotZip},
      {"an archive without its end record", Concat(program, Bytes(zip.begin(), zip.end() - 22)),
       ConfigArchive::OpenResult::kNotZip},
  };
  for (const Case& c : cases) {
    ConfigArchive archive;
    EXPECT_EQ(archive.Open(c.file), c.expected) << c.what;
    if (c.expected == ConfigArchive::OpenResult::kOpened) {
      EXPECT_EQ(archive.start(), program.size()) << c.what;
      EXPECT_EQ(archive.Extract("config/main1.png"), ToBytes(kEntries[2].second)) << c.what;
    }
  }
}

// MakeZip's second argument asks for stored entries, so the copy planted in the image holds the
// content verbatim.
TEST(ConfigArchive, ReadsNothingBeforeTheArchiveWhateverItsOffsetsSay) {
  // A copy of the archive's only entry planted in the image's bytes, and the central
  // directory pointed at it: read from there, the entry would pass its CRC.
  Bytes program = MakePe({{0x400, 0x200}});
  const Bytes zip = MakeZip({{"config/cg.txt", "[global]\nlinkCount=1\n"}}, true);
  // With one entry, the central directory's offset equals the size of that entry's local header
  // and data, which is exactly what is copied.
  const std::size_t directory = Get(zip, zip.size() - 22 + 16, 4);
  std::copy(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(directory), program.begin() + 0x400);
  Bytes pointed = CountFromFileStart(zip, static_cast<std::uint32_t>(program.size()));
  // After CountFromFileStart the entry's local header offset is program.size(); adding 0x400 -
  // program.size(), wrapped, leaves it at 0x400, the planted copy.
  Add(pointed, directory + 42, 0x400 - static_cast<std::uint32_t>(program.size()));
  const Bytes file = Concat(program, pointed);
  ConfigArchive archive;
  ASSERT_EQ(archive.Open(file), ConfigArchive::OpenResult::kOpened);
  // Open still succeeds, but the entry must not be served from bytes before start().
  EXPECT_EQ(archive.Extract("config/cg.txt"), std::nullopt);
}

// SignPe, StuffCertificateTable and FindCertificateTable come from the fixtures. An archive inside
// the certificate table never counts as appended; unsigned bytes between the archive and the table
// make Open fail with kNotZip.
TEST(ConfigArchive, ASignedProgramsArchiveEndsWhereItsCertificateTableBegins) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const std::string ours = "[global]\nlinkCount=1\nserver=ours.example\n";
  const Bytes zip = MakeZip({{"config/cg.txt", ours}});
  const Bytes theirs = MakeZip({{"config/cg.txt", "[global]\nlinkCount=1\nserver=theirs.example\n"}});
  const Bytes packed = Concat(program, zip);
  using R = ConfigArchive::OpenResult;
  struct Case {
    const char* what;
    Bytes file;
    R expected;
  };
  const Case cases[] = {
      {"packed, then signed", SignPe(packed), R::kOpened},
      {"an archive stuffed into the certificate table", StuffCertificateTable(SignPe(packed), theirs), R::kOpened},
      {"an archive appended behind the table", Concat(SignPe(packed), theirs), R::kOpened},
      {"offsets counting from the file's start",
       SignPe(Concat(program, CountFromFileStart(zip, static_cast<std::uint32_t>(program.size())))), R::kOpened},
      {"signed unpacked, an archive stuffed into the table", StuffCertificateTable(SignPe(program), theirs),
       R::kNothingAppended},
      {"bytes between the archive and the table", SignPe(Concat(packed, Bytes(64, 0x5A))), R::kNotZip},
      {"a few stray bytes before the alignment", SignPe(Concat(packed, ToBytes("abc"))), R::kNotZip},
      {"a second archive behind ours, then signed", SignPe(Concat(packed, theirs)), R::kOpened},
  };
  for (const Case& c : cases) {
    ConfigArchive archive;
    ASSERT_EQ(archive.Open(c.file), c.expected) << c.what;
    if (c.expected != R::kOpened) continue;
    const auto table = FindCertificateTable(c.file.data(), c.file.size());
    ASSERT_TRUE(table) << c.what;
    EXPECT_EQ(archive.start(), program.size()) << c.what;
    // The archive's last byte must sit right before the certificate table.
    EXPECT_EQ(archive.start() + static_cast<std::size_t>(archive.length()), table->offset) << c.what;
    // The signed bytes hold the only archive read; in the last case that is the one
    // behind ours, which the operator signed.
    const bool last = &c == &cases[std::size(cases) - 1];
    EXPECT_EQ(archive.Extract("config/cg.txt"),
              last ? ToBytes("[global]\nlinkCount=1\nserver=theirs.example\n") : ToBytes(ours))
        << c.what;
  }
}

// Names match byte for byte, case included, with no folder stripped. The directory entry "config/"
// reads as empty bytes and the empty name as missing. Both deflated (false) and stored (true)
// archives are checked.
TEST(ConfigArchive, ExtractsByExactName) {
  for (const bool stored : {false, true}) {
    const Bytes file = Concat(MakePe({{0x400, 0x200}}), MakeZip(kEntries, stored));
    ConfigArchive archive;
    ASSERT_EQ(archive.Open(file), ConfigArchive::OpenResult::kOpened);
    const std::pair<const char*, std::optional<Bytes>> cases[] = {
        {"config/cg.txt", ToBytes(kEntries[1].second)},
        {"config/Cg.txt", std::nullopt},
        {"Config/cg.txt", std::nullopt},
        {"cg.txt", std::nullopt},
        {"config/", Bytes{}},
        {"", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(archive.Extract(name), expected) << name << stored;
    EXPECT_EQ(archive.ItemNames(), (std::vector<std::string>{"config/", "config/cg.txt", "config/main1.png"}));
  }
}

// Cutting from 1 byte up to the whole zip; at zip.size() only the image remains. Cuts that still
// open must never yield content different from the original.
TEST(ConfigArchive, EveryTruncationIsReadSafely) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const Bytes zip = MakeZip(kEntries);
  for (std::size_t cut = 1; cut <= zip.size(); ++cut) {
    const Bytes file = Concat(program, Bytes(zip.begin(), zip.end() - static_cast<std::ptrdiff_t>(cut)));
    ConfigArchive archive;
    if (archive.Open(file) != ConfigArchive::OpenResult::kOpened) continue;
    // What can still be read must be the real content; anything else reads as missing.
    for (const auto& [name, content] : kEntries) {
      const auto item = archive.Extract(name);
      if (item) {
        EXPECT_EQ(*item, ToBytes(content)) << name << " cut " << cut;
      }
    }
  }
}

// Finds the first occurrence of `needle` in `haystack`.
std::size_t Find(const Bytes& haystack, const std::string& needle) {
  // With no match the result is haystack.size(); the callers index with it, so each needle must be
  // present.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) - haystack.begin();
}

// Each damage keeps the archive openable; only reading the one entry must come back empty.
TEST(ConfigArchive, DamagedEntriesReadAsMissing) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const std::string content = "[global]\nlinkCount=1\ntitle=a long enough value to deflate well well well\n";
  struct Case {
    const char* what;
    bool stored;
    std::function<void(Bytes&)> damage;
  };
  const Case cases[] = {
      {"a flipped byte in stored data fails the CRC", true, [&](Bytes& zip) { zip[Find(zip, "linkCount")] ^= 0x01; }},
      {"a flipped byte in deflated data", false,
       [](Bytes& zip) { zip[30 + std::string("config/cg.txt").size() + 2] ^= 0xFF; }},
      {"a recorded size larger than the data", false,
       [&](Bytes& zip) {
         // Uncompressed size in the central directory entry (offset 24 from its signature).
         const std::size_t central = Find(zip, "PK\x01\x02");
         // Adds 5 to the low byte of the recorded uncompressed size.
         zip[central + 24] += 5;
       }},
      {"a recorded size of 4 GiB", false,
       [&](Bytes& zip) {
         const std::size_t central = Find(zip, "PK\x01\x02");
         // All four bytes 0xFF make the recorded size 0xFFFFFFFF.
         for (int i = 0; i < 4; ++i) zip[central + 24 + i] = 0xFF;
       }},
  };
  for (const Case& c : cases) {
    Bytes zip = MakeZip({{"config/cg.txt", content}}, c.stored);
    c.damage(zip);
    const Bytes file = Concat(program, zip);
    ConfigArchive archive;
    ASSERT_EQ(archive.Open(file), ConfigArchive::OpenResult::kOpened) << c.what;
    EXPECT_EQ(archive.Extract("config/cg.txt"), std::nullopt) << c.what;
  }
}

}  // namespace
