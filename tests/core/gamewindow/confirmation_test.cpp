/*
 * Checks the caption and text of the close confirmation built from launcher settings and the
 * program path.
 */
#include "core/gamewindow/confirmation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// With initname empty, the caption is the file name without its directory and last extension, so
// "a.b.exe" gives "a.b". Once initname is set, it replaces that caption.
TEST(CloseConfirmation, CaptionAndText) {
  LauncherSettings settings;
  std::strcpy(settings.closeMsg, "确定要退出游戏吗？");
  const Confirmation unnamed = CloseConfirmation(settings, "C:\\Games\\a.b.exe");
  EXPECT_EQ(unnamed.caption, "a.b");
  EXPECT_EQ(unnamed.text, "确定要退出游戏吗？");

  std::strcpy(settings.initname, "示例游戏");
  EXPECT_EQ(CloseConfirmation(settings, "C:\\Games\\a.b.exe").caption, "示例游戏");
}

// Both fields are filled to their full size with no terminator, so each read must stop at the
// field size: 64 bytes for the caption and 128 for the text.
TEST(CloseConfirmation, FieldsWithoutTerminatorAreNotOverread) {
  LauncherSettings settings;
  std::memset(settings.initname, 'n', sizeof settings.initname);
  std::memset(settings.closeMsg, 'm', sizeof settings.closeMsg);
  // Text right behind each field, which a reader running past the field would pick up.
  std::strcpy(settings.firstUrl, "next");
  settings.titleColor = 0x41414141;
  const Confirmation c = CloseConfirmation(settings, "x.exe");
  EXPECT_EQ(c.caption, std::string(64, 'n'));
  EXPECT_EQ(c.text, std::string(128, 'm'));
}

}  // namespace
