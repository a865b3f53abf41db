#include "app/desktop_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/program_icon.h"

namespace {

TEST(DesktopEntry, LauncherFileNameFollowsTheShortcutName) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"示例游戏", "/opt/game/gameclient", "示例游戏.desktop"},
      {"", "/opt/game/gameclient", "gameclient.desktop"},
      {"", "/opt/game/a.b.bin", "a.b.desktop"},
      {"", "/opt/game.v2/gameclient", "gameclient.desktop"},
      {"a/b", "/opt/game/gameclient", "a_b.desktop"},
      {"", "/opt/game/.bin", "gameclient.desktop"},
  };
  for (const auto& [initname, path, expected] : cases) {
    EXPECT_EQ(DesktopLauncherFileName(initname, path), expected) << initname << " " << path;
  }
}

// Every path an entry can carry comes back as the program the entry starts, whichever Exec
// form it needed.
TEST(DesktopEntry, ProgramOfAWrittenEntryIsThePath) {
  const char* paths[] = {
      "/opt/game/gameclient", "/home/a b/my game", "/g/a\"b'c",       "/g/$HOME`x`", "/g/back\\slash",
      "/g/100%u/gameclient",  "/g/%%/a%",          "/g/x=1%/program", "/g/tab\\t",   "/g/示例 游戏",
  };
  for (const char* path : paths) {
    const auto text =
        DesktopEntryText({.name = "Game", .programPath = path, .arguments = "", .icon = {}, .autostart = false});
    ASSERT_TRUE(text) << path;
    EXPECT_EQ(DesktopEntryProgram(*text), path) << *text;
  }
}

TEST(DesktopEntry, TextCarriesNameIconAndNothingForControlCharacters) {
  const auto text = DesktopEntryText({.name = "示例\nExec=evil",
                                      .programPath = "/g/game",
                                      .arguments = "",
                                      .icon = "/home/p/.local/share/icons/game.png",
                                      .autostart = false});
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "[Desktop Entry]\nType=Application\nName=示例\\nExec=evil\nExec=\"/g/game\"\n"
            "Icon=/home/p/.local/share/icons/game.png\nTerminal=false\n");
  EXPECT_FALSE(
      DesktopEntryText({.name = "Game", .programPath = "/g/a\x1b", .arguments = "", .icon = {}, .autostart = false}));
}

// Entries the player or another program wrote: the program is found as a launcher would
// start it.
TEST(DesktopEntry, ProgramOfHandWrittenEntries) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"[Desktop Entry]\nExec=/opt/game/gameclient %U\n", "/opt/game/gameclient"},
      {"[Desktop Entry]\nName=x\nExec = '/opt/my game/gameclient' /autorun\n", "/opt/my game/gameclient"},
      {"[Desktop Entry]\nExec=/opt/my\\\\ game/gameclient\n", "/opt/my game/gameclient"},
      {"[Desktop Entry]\nExec=\"/opt/a\\\\\"b\" %f\r\n", "/opt/a\"b"},
      {"[Desktop Entry]\nExec=/opt/100%%/gameclient\n", "/opt/100%/gameclient"},
      {"# comment\n[Desktop Entry]\nExec[de]=/other\nExec=/opt/game/gameclient\nExec=/second\n",
       "/opt/game/gameclient"},
      // Only the entry's own group counts.
      {"[Desktop Action x]\nExec=/opt/game/gameclient\n[Desktop Entry]\nName=x\n", std::nullopt},
      {"[Desktop Entry]\nExec=\"/opt/open quote\n", std::nullopt},
      {"[Desktop Entry]\nExec=\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, program] : cases) EXPECT_EQ(DesktopEntryProgram(text), program) << text;
}

std::vector<std::uint8_t> Icon(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& pictures,
                               std::uint32_t badOffsetOf = 99) {
  std::vector<std::uint8_t> icon = {0, 0, 1, 0, static_cast<std::uint8_t>(pictures.size()), 0};
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) icon.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  for (std::uint32_t i = 0; i < pictures.size(); ++i) {
    const auto& [width, data] = pictures[i];
    icon.insert(icon.end(), {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width), 0, 0, 1, 0, 32, 0});
    put32(static_cast<std::uint32_t>(data.size()));
    put32(i == badOffsetOf ? 1u << 30 : offset);
    offset += static_cast<std::uint32_t>(data.size());
  }
  for (const auto& picture : pictures) icon.insert(icon.end(), picture.second.begin(), picture.second.end());
  return icon;
}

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
  EXPECT_EQ(LargestPngInIcon(large).back(), 0);
  // An entry pointing past the end is passed over.
  EXPECT_EQ(LargestPngInIcon(Icon({{48, Png(48)}, {0, Png(0)}}, 1)).back(), 48);
}

TEST(ProgramIcon, DamagedFilesGiveNothing) {
  auto icon = Icon({{48, Png(48)}});
  EXPECT_TRUE(LargestPngInIcon(std::vector<std::uint8_t>(icon.begin(), icon.begin() + 20)).empty());
  icon[2] = 2;  // a cursor file, not an icon
  EXPECT_TRUE(LargestPngInIcon(icon).empty());
  EXPECT_TRUE(LargestPngInIcon({}).empty());
}

}  // namespace
