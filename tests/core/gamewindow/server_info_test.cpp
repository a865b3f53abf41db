/*
 * Checks ReadServerInfo, which joins the prefix, a dash and the server name into the title and
 * reads a server number from the text before the first comma.
 */
#include "core/gamewindow/server_info.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Only non-empty text before the first comma is read as a number, leniently, so 'x' gives 0 and '
// -4' gives -4; everything after that comma is the name. With an empty part before the comma, or
// no comma, the whole text is the name and there is no number.
TEST(ServerInfo, TitleAndNumber) {
  const struct {
    const char* text;
    const char* title;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"12,North", "示例-North", 12},        {",North", "示例-,North", std::nullopt},
      {"North", "示例-North", std::nullopt}, {"", "示例-", std::nullopt},
      {"x,North", "示例-North", 0},          {" -4,a,b", "示例-a,b", -4},
  };
  for (const auto& c : cases) {
    const ServerInfo info = ReadServerInfo("示例", c.text);
    EXPECT_EQ(info.titleText, c.title) << c.text;
    EXPECT_EQ(info.serverNumber, c.number) << c.text;
  }
}

// Each call returns a fresh ServerInfo, so the second replaces both fields.
TEST(ServerInfo, CallsInARowDoNotAccumulate) {
  ServerInfo info = ReadServerInfo("Game", "1,North");
  info = ReadServerInfo("Game", "2,South");
  EXPECT_EQ(info.titleText, "Game-South");
  EXPECT_EQ(info.serverNumber, 2);
}

}  // namespace
