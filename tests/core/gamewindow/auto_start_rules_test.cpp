/*
 * Checks the auto-start helpers: the folder for the start switch, worked out from the program path
 * and the desktop folder, the quoted run command, the value name taken from the file name, and the
 * settings file path inside a folder.
 */
#include "core/gamewindow/auto_start_rules.h"

#include <gtest/gtest.h>

namespace {

// Desktop matching ignores letter case and a trailing backslash. The drive root is taken from the
// desktop path, so the lower-case program path still yields "C:\". A bare file name yields an
// empty folder.
TEST(AutoStartRules, FolderOfTheSwitch) {
  const struct {
    const char* program;
    const char* desktop;
    const char* folder;
  } cases[] = {
      {"C:\\Games\\Sample\\client.exe", "C:\\Users\\p\\Desktop", "C:\\Games\\Sample\\"},
      // On the desktop itself: the root of the desktop's drive.
      {"C:\\Users\\p\\Desktop\\client.exe", "C:\\Users\\p\\Desktop", "C:\\"},
      {"D:\\Users\\p\\Desktop\\client.exe", "D:\\Users\\p\\Desktop\\", "D:\\"},
      {"c:\\users\\P\\desktop\\client.exe", "C:\\Users\\p\\Desktop", "C:\\"},
      // A folder below the desktop is not the desktop.
      {"C:\\Users\\p\\Desktop\\Game\\client.exe", "C:\\Users\\p\\Desktop", "C:\\Users\\p\\Desktop\\Game\\"},
      // No desktop folder known.
      {"C:\\Users\\p\\Desktop\\client.exe", "", "C:\\Users\\p\\Desktop\\"},
      {"client.exe", "C:\\Users\\p\\Desktop", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AutoStartFolder(c.program, c.desktop), c.folder) << c.program;
}

// Only the last extension is stripped, and dots in directory names are ignored. A backslash is
// added before config.ini only when the folder lacks one.
TEST(AutoStartRules, RunValueAndIniPath) {
  EXPECT_EQ(AutoStartCommand("C:\\Program Files\\Sample\\client.exe"),
            "\"C:\\Program Files\\Sample\\client.exe\" /autorun");
  EXPECT_EQ(AutoStartValueName("C:\\Program Files\\Sample.v2\\client.game.exe"), "client.game");
  EXPECT_EQ(AutoStartValueName("C:\\Games\\client"), "client");
  EXPECT_EQ(AutoStartIniPath("C:\\"), "C:\\config.ini");
  EXPECT_EQ(AutoStartIniPath("C:\\Games"), "C:\\Games\\config.ini");
}

}  // namespace
