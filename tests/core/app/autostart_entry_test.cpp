#include "core/app/autostart_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ExecLine(const std::string& entry) {
  const std::size_t start = entry.find("\nExec=");
  if (start == std::string::npos) return {};
  return entry.substr(start + 6, entry.find('\n', start + 1) - start - 6);
}

TEST(AutostartEntry, ExecQuotesThePathAsOneArgument) {
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/game/gameclient", R"("/opt/game/gameclient" /autorun)"},
      {"/home/a b/my game", R"("/home/a b/my game" /autorun)"},
      // Quotes, backquotes and "$" escaped inside the quotes; the escaping backslash is
      // itself escaped as the value is a string.
      {"/g/a\"b", R"("/g/a\\"b" /autorun)"},
      {"/g/$HOME`x`", R"("/g/\\$HOME\\`x\\`" /autorun)"},
      {"/g/back\\slash", R"("/g/back\\\\slash" /autorun)"},
      // "%" doubled, so that it is no field code, and started through the shell, as GLib
      // looks for the program before it collapses "%%".
      {"/g/100%u", R"(/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" "/g/100%%u" /autorun)"},
  };
  for (const auto& [path, exec] : cases) {
    const auto entry = AutostartDesktopEntry(path, "Game");
    ASSERT_TRUE(entry) << path;
    EXPECT_EQ(ExecLine(*entry), exec) << path;
  }
}

TEST(AutostartEntry, RefusesWhatAnEntryCannotCarryAndEscapesTheName) {
  EXPECT_FALSE(AutostartDesktopEntry("/g/line\nbreak", "Game"));
  EXPECT_FALSE(AutostartDesktopEntry("", "Game"));
  const auto entry = AutostartDesktopEntry("/g/game", "示例\nExec=evil");
  ASSERT_TRUE(entry);
  EXPECT_NE(entry->find("Name=示例\\nExec=evil\n"), std::string::npos);
  EXPECT_EQ(ExecLine(*entry), R"("/g/game" /autorun)");
}

TEST(AutostartEntry, FileNameFromTheProgram) {
  EXPECT_EQ(AutostartFileName("/opt/game/gameclient"), "gameclient.desktop");
  EXPECT_EQ(AutostartFileName("/opt/game/my.game.bin"), "my.game.desktop");
  EXPECT_EQ(AutostartFileName("/opt/game/.bin"), "gameclient.desktop");
}

}  // namespace
