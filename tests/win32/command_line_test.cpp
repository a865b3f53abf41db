/*
 * Checks that CommandLineArguments drops the program's own name, quoted or not, and returns each
 * further argument as UTF-8. Spaces inside quotes stay within one argument, an empty quoted
 * argument is kept as an empty string, and non-ASCII text passes through intact.
 */
#include "win32/app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CommandLineArguments, SplitsAfterTheProgramAndGivesUtf8) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {L"\"C:\\My Games\\client.exe\"", {}},
      {L"client.exe /autorun", {"/autorun"}},
      {L"\"C:\\My Games\\client.exe\" /autorun http://game/", {"/autorun", "http://game/"}},
      {L"client.exe \"http://game/?a=1 b\"", {"http://game/?a=1 b"}},
      {L"client.exe \"\" http://game/", {"", "http://game/"}},
      {L"client.exe http://游戏.example/", {"http://游戏.example/"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineArguments(c.commandLine), c.arguments) << std::filesystem::path(c.commandLine).string();
  }
}

}  // namespace
