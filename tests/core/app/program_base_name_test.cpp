/*
 * Tests that ProgramBaseName drops the folder part, split at "\\" or "/", and then only the last
 * extension. A path ending in a separator, or an empty path, gives an empty name.
 */
#include "core/app/program_base_name.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ProgramBaseName, FolderAndExtensionRemoved) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Games\\client.exe", "client"},
      {"C:\\Games\\a.b.exe", "a.b"},
      {"C:\\my.games\\client", "client"},
      {"/opt/game/client", "client"},
      {"client.exe", "client"},
      {"C:\\Games\\", ""},
      {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ProgramBaseName(path), name) << path;
}

}  // namespace
