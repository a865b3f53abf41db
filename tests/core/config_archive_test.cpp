#include "packed/config_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

const Entries kEntries = {
    {"config/", ""},
    {"config/cg.txt", "[global]\nlinkCount=1\n"},
    {"config/main1.png", std::string(3000, 'x') + "end"},
};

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
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) - haystack.begin();
}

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
         zip[central + 24] += 5;
       }},
      {"a recorded size of 4 GiB", false,
       [&](Bytes& zip) {
         const std::size_t central = Find(zip, "PK\x01\x02");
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
