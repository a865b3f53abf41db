/*
 * Tests the desktop-entry helpers: the launcher file name picked from a shortcut name or the
 * program path, the entry text written for a program, and reading back the program an entry
 * starts. The round-trip test feeds DesktopEntryText output straight into DesktopEntryProgram, so
 * the writer and reader must agree on every quoting form, including paths with spaces, quotes,
 * "$", backquotes, backslashes and "%". The hand-written cases check that only the [Desktop Entry]
 * group and its first plain Exec key are read.
 */
#include "core/app/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// Each case is shortcut name, program path and expected file name. An empty name falls back to the
// program's base name with only its last extension dropped, and a dot in a folder never counts. A
// "/" in the name becomes "_". A file name that is only ".bin" falls back to "gameclient".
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
    // No arguments and no icon, so the Exec line holds nothing but the program path in whatever
    // form it needs.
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
  // The expected text fixes the key order. The newline in the name is written as the two
  // characters "\n", so the name cannot start an Exec line of its own.
  EXPECT_EQ(*text,
            "[Desktop Entry]\nType=Application\nName=示例\\nExec=evil\nExec=\"/g/game\"\n"
            "Icon=/home/p/.local/share/icons/game.png\nTerminal=false\n");
  // An escape byte (0x1B) in the path cannot be carried by an entry, so no text is made at all.
  EXPECT_FALSE(
      DesktopEntryText({.name = "Game", .programPath = "/g/a\x1b", .arguments = "", .icon = {}, .autostart = false}));
}

// Entries the player or another program wrote: the program is found as a launcher would
// start it.
TEST(DesktopEntry, ProgramOfHandWrittenEntries) {
  // Each case pairs entry text with the program a launcher would start, or nullopt. Field codes
  // such as %U and %f and any later arguments are dropped, and spaces around "=" are allowed. Two
  // backslashes in the file unescape to one, which then quotes the space or quote after it. "%%"
  // gives one "%", and a CRLF line end is accepted. An unclosed quote, an empty Exec or empty text
  // gives nothing.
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

}  // namespace
