#include <gtest/gtest.h>

#include <cstring>

#include "app/program_base_name.h"
#include "gamewindow/confirmation.h"
#include "gamewindow/settings_menu.h"
#include "gamewindow/title_bar_buttons.h"
#include "gamewindow/title_bar_commands.h"
#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

TEST(TitleBarButtons, SampleRow) {
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  ASSERT_EQ(buttons.size(), 10u);
  const int types[] = {5, 6, 10, 7, 8, 11, 1, 1, 12, 13};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].recordIndex, i);
    EXPECT_EQ(buttons[i].type, types[i]);
    EXPECT_EQ(buttons[i].controlId, 180 + types[i]);
    EXPECT_EQ(buttons[i].startsHidden, types[i] == 13) << i;
  }

  // The close button's three faces, one below the other, 3 pixels apart.
  const TitleBarButton& close = buttons[0];
  EXPECT_EQ(close.offset, (Point{-28, 0}));
  EXPECT_EQ(close.size, (Size{28, 26}));
  const Rect faces[] = {{84, 35, 112, 61}, {84, 64, 112, 90}, {84, 93, 112, 119}};
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(close.faces[row], faces[row]) << row;

  EXPECT_EQ(buttons[7].linkText, "http://127.0.0.1:8000/forum.html?from=sample;page=1");
  EXPECT_EQ(buttons[8].linkText, "http://127.0.0.1:8000/pay.html");
}

TEST(TitleBarButtons, OnlyLinkTypesCarryTheirLink) {
  const std::vector<GameButtonInfo> records = {
      MakeGameButton(-28, 0, 1, 4, "http://a/"),  MakeGameButton(-28, 0, 12, 4, "http://b/"),
      MakeGameButton(-28, 0, 13, 4, "http://c/"), MakeGameButton(-28, 0, 5, 4, "http://d/"),
      MakeGameButton(-28, 0, 2, 4, "http://e/"),
  };
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(records, SampleGamePics());
  const char* links[] = {"http://a/", "http://b/", "", "", ""};
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].linkText, links[i]) << i;
}

TEST(TitleBarButtons, RecordsWithoutASpriteGetNoButton) {
  const std::vector<GameButtonInfo> records = {
      MakeGameButton(-28, 0, 5, 0),   // image 0
      MakeGameButton(-56, 0, 6, 2),   //
      MakeGameButton(-84, 0, 7, 18),  // beyond the 17 sprites
      MakeGameButton(-84, 0, 7, -1),  //
      MakeGameButton(-112, 0, 7, 17),
  };
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(records, SampleGamePics());
  ASSERT_EQ(buttons.size(), 2u);
  // Each button keeps the position of its own record, through which layout finds it.
  EXPECT_EQ(buttons[0].recordIndex, 1u);
  EXPECT_EQ(buttons[1].recordIndex, 4u);
  EXPECT_EQ(buttons[1].size, (Size{4, 5}));
}

TEST(TitleBarButtons, FindByTypeFindsTheFirst) {
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  EXPECT_EQ(FindButtonByType(buttons, 1), 6u);
  EXPECT_EQ(FindButtonByType(buttons, 13), 9u);
  EXPECT_EQ(FindButtonByType(buttons, 3), std::nullopt);
  // Types are compared whole: 261 is not 5.
  EXPECT_EQ(FindButtonByType(PlanTitleBarButtons({{MakeGameButton(0, 0, 261, 4)}}, SampleGamePics()), 5), std::nullopt);
}

TEST(TitleBarCommands, WhatEachCommandDoes) {
  const std::pair<int, GameCommand> cases[] = {
      {1, GameCommand::kConfirmClose},  // OK
      {2, GameCommand::kConfirmClose},  // cancel and the system close
      {181, GameCommand::kNone},        // link: pressing opens it
      {182, GameCommand::kNone},
      {183, GameCommand::kNone},
      {184, GameCommand::kNone},
      {185, GameCommand::kConfirmClose},
      {186, GameCommand::kMaximize},
      {187, GameCommand::kMinimize},
      {188, GameCommand::kHideToTray},
      {189, GameCommand::kNone},
      {190, GameCommand::kRestore},
      {191, GameCommand::kShowSettingsMenu},
      {192, GameCommand::kNone},
      {193, GameCommand::kOpenGsWindow},
      {194, GameCommand::kNone},
      {2034, GameCommand::kNone},
      {2035, GameCommand::kConfirmRestart},
      {2036, GameCommand::kConfirmClearCache},
      {2037, GameCommand::kToggleFullScreen},
      {2038, GameCommand::kNone},  // the version entry only shows
      {2039, GameCommand::kToggleAutoStart},
      {2040, GameCommand::kNone},
  };
  for (const auto& [id, command] : cases) EXPECT_EQ(GameCommandFor(id), command) << id;
}

TEST(SettingsMenu, EntriesOfTheSampleMenu) {
  std::vector<MenuInfo> menus = SampleMenus();
  MenuInfo other;
  std::strcpy(other.title, "其他");
  other.type = 9;
  menus.push_back(other);

  for (const bool autoStart : {false, true}) {
    const std::vector<SettingsMenuEntry> entries = BuildSettingsMenu(menus, "1.30", autoStart);
    const SettingsMenuEntry expected[] = {
        {2035, "重新启动", false},       {2036, "清除缓存", false},         {2037, "全屏切换 (F8)", false},
        {2038, "当前版本：1.30", false}, {2039, "开机自动启动", autoStart}, {2043, "其他", false},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].commandId, expected[i].commandId) << i;
      EXPECT_EQ(entries[i].text, expected[i].text) << i;
      EXPECT_EQ(entries[i].checked, expected[i].checked) << i << " auto-start " << autoStart;
    }
  }
}

TEST(SettingsMenu, VersionEntryJoinsTitleAndVersion) {
  MenuInfo version;
  std::strcpy(version.title, "V");
  version.type = 4;
  EXPECT_EQ(BuildSettingsMenu({{version}}, "1.30", false)[0].text, "V1.30");
}

TEST(SettingsMenu, OpensJustBelowItsButton) {
  EXPECT_EQ(SettingsMenuOrigin({1780, 0, 1808, 26}), (Point{1780, 27}));
}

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

TEST(CloseConfirmation, CaptionAndText) {
  LauncherSettings settings;
  std::strcpy(settings.closeMsg, "确定要退出游戏吗？");
  const Confirmation unnamed = CloseConfirmation(settings, "C:\\Games\\a.b.exe");
  EXPECT_EQ(unnamed.caption, "a.b");
  EXPECT_EQ(unnamed.text, "确定要退出游戏吗？");

  std::strcpy(settings.initname, "示例游戏");
  EXPECT_EQ(CloseConfirmation(settings, "C:\\Games\\a.b.exe").caption, "示例游戏");
}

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
