/*
 * Tests the Windows shortcut name and the rule deciding whether a desktop shortcut is made.
 * ShouldCreateDesktopShortcut gets the wish flag, the current directory and the desktop folder,
 * plus a callback that searches for an existing shortcut. The table checks both the answer and
 * whether the callback ran. This proves the search is skipped whenever the flag is false or the
 * program was started from the desktop folder.
 */
#include "core/app/desktop_shortcut_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

TEST(DesktopShortcut, Name) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"示例游戏", "C:\\Games\\client.exe", "示例游戏.lnk"},
      {"", "C:\\Games\\client.exe", "client.lnk"},
      {"", "C:\\Games\\a.b.exe", "a.b.lnk"},
      {"", "C:\\Games.v2\\client", "client.lnk"},
      {"", "client.exe", "client.lnk"},
  };
  // The same naming rule as the launcher file, with ".lnk". Only the file name part loses its last
  // extension, so "Games.v2" as a folder changes nothing.
  for (const auto& [initname, path, expected] : cases) EXPECT_EQ(DesktopShortcutName(initname, path), expected);
}

// The conditions both clients decide by, in their order; the search is asked last.
TEST(DesktopShortcut, ConditionsTable) {
  const char* desktop = "C:\\users\\player\\Desktop";
  const char* linuxDesktop = "/home/player/Desktop";
  struct Case {
    bool BoLihk;
    const char* currentDirectory;
    const char* desktopFolder;
    bool exists;
    bool create;
    bool searched;
  };
  const Case cases[] = {
      {true, "C:\\Games", desktop, false, true, true},
      {true, "C:\\Games", desktop, true, false, true},
      {false, "C:\\Games", desktop, false, false, false},
      // Started from the desktop folder: nothing, even with no shortcut there.
      {true, desktop, desktop, false, false, false},
      {true, linuxDesktop, linuxDesktop, false, false, false},
      // Byte for byte, letter case counting.
      {true, "C:\\users\\player\\desktop", desktop, false, true, true},
      {true, "/home/player/Desktop/", linuxDesktop, false, true, true},
      {false, "/home/player", linuxDesktop, false, false, false},
  };
  for (const Case& c : cases) {
    // Set by the callback, so each row can also assert whether the search was made. The callback's
    // answer is the row's exists flag.
    bool searched = false;
    const bool create = ShouldCreateDesktopShortcut({c.BoLihk, c.currentDirectory, c.desktopFolder}, [&] {
      searched = true;
      return c.exists;
    });
    // Names the failing row by directory, wish flag and exists flag.
    const std::string what = std::string(c.currentDirectory) + (c.BoLihk ? ", wanted" : ", not wanted") +
                             (c.exists ? ", one exists" : ", none exists");
    EXPECT_EQ(create, c.create) << what;
    EXPECT_EQ(searched, c.searched) << what;
  }
}

}  // namespace
