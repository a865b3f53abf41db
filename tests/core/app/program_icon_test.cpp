/*
 * Tests LargestPngInIcon on icon files built in memory. The widest PNG picture is returned, and
 * bitmap pictures and entries whose data lies past the end are passed over. A truncated file, a
 * non-icon file or empty input gives an empty result.
 */
#include "core/app/program_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Lays out a 6-byte header (reserved 0, type 1, picture count), then one 16-byte directory entry
// per picture, then the picture data in order. For two pictures the first data starts at 6 + 16 *
// 2 = 38. The entry at index badOffsetOf gets the offset 1 << 30 instead; the default 99 matches
// no entry.
std::vector<std::uint8_t> Icon(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& pictures,
                               std::uint32_t badOffsetOf = 99) {
  std::vector<std::uint8_t> icon = {0, 0, 1, 0, static_cast<std::uint8_t>(pictures.size()), 0};
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) icon.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  for (std::uint32_t i = 0; i < pictures.size(); ++i) {
    const auto& [width, data] = pictures[i];
    // Width and height both come from the width byte, followed by no colour count, a reserved
    // byte, 1 plane and 32 bits per pixel.
    icon.insert(icon.end(), {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width), 0, 0, 1, 0, 32, 0});
    put32(static_cast<std::uint32_t>(data.size()));
    put32(i == badOffsetOf ? 1u << 30 : offset);
    offset += static_cast<std::uint32_t>(data.size());
  }
  for (const auto& picture : pictures) icon.insert(icon.end(), picture.second.begin(), picture.second.end());
  return icon;
}

// The 8-byte PNG signature plus one mark byte, so a test can tell which picture came back from its
// last byte.
std::vector<std::uint8_t> Png(std::uint8_t mark) {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', mark};
}

TEST(ProgramIcon, LargestPngIsTaken) {
  const std::vector<std::uint8_t> bitmap(40, 0x28);  // a bitmap entry, larger than any PNG here
  const auto icon = Icon({{32, Png(32)}, {0, bitmap}, {48, Png(48)}, {16, Png(16)}});
  const auto png = LargestPngInIcon(icon);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.end()), Png(48));

  // 0 stands for 256.
  const auto large = Icon({{48, Png(48)}, {0, Png(0)}});
  // Width byte 0 outranks 48, so the returned picture is the one marked 0.
  EXPECT_EQ(LargestPngInIcon(large).back(), 0);
  // An entry pointing past the end is passed over.
  EXPECT_EQ(LargestPngInIcon(Icon({{48, Png(48)}, {0, Png(0)}}, 1)).back(), 48);
}

TEST(ProgramIcon, DamagedFilesGiveNothing) {
  auto icon = Icon({{48, Png(48)}});
  // 20 bytes end inside the only directory entry, which runs to byte 22.
  EXPECT_TRUE(LargestPngInIcon(std::vector<std::uint8_t>(icon.begin(), icon.begin() + 20)).empty());
  icon[2] = 2;  // a cursor file, not an icon
  EXPECT_TRUE(LargestPngInIcon(icon).empty());
  EXPECT_TRUE(LargestPngInIcon({}).empty());
}

}  // namespace
