/*
 * Checks how BuildSettingsMenu turns menu records into entries with a command id, text and check
 * mark, and where SettingsMenuOrigin opens the menu.
 */
#include "core/gamewindow/settings_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

TEST(SettingsMenu, EntriesOfTheSampleMenu) {
  // The sample's five records plus one added record of type 9, which comes out as id 2043.
  std::vector<MenuInfo> menus = SampleMenus();
  MenuInfo other;
  std::strcpy(other.title, "其他");
  other.type = 9;
  menus.push_back(other);

  // Only the auto-start entry 2039 follows the autoStart argument; every other entry stays
  // unchecked.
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
  // The version entry's text is the record title followed directly by the version, with no
  // separator.
  EXPECT_EQ(BuildSettingsMenu({{version}}, "1.30", false)[0].text, "V1.30");
}

TEST(SettingsMenu, OpensJustBelowItsButton) {
  // The menu's top-left is the button's left edge and the row just below its bottom, 26 plus 1.
  EXPECT_EQ(SettingsMenuOrigin({1780, 0, 1808, 26}), (Point{1780, 27}));
}

}  // namespace
