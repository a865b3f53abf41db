#include "gamewindow/tray_state.h"

#include <gtest/gtest.h>

namespace {

TEST(TrayState, BossKeyTogglesAndTheIconStays) {
  TrayState tray;
  EXPECT_EQ(tray.OnBossKey(), TrayAction::kAddIconAndHide);
  EXPECT_EQ(tray.OnBossKey(), TrayAction::kShowWindow);
  EXPECT_EQ(tray.OnBossKey(), TrayAction::kAddIconAndHide);
  EXPECT_TRUE(tray.HiddenToTray());
}

TEST(TrayState, IconClicks) {
  TrayState tray;
  EXPECT_EQ(tray.HideToTray(), TrayAction::kAddIconAndHide);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, kTrayLeftButtonUp), TrayAction::kShowWindow);
  // A left click while the window is shown hides it again.
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, kTrayLeftButtonUp), TrayAction::kHideWindow);
  // A double click: first release, double click, second release.
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, kTrayLeftDoubleClick), TrayAction::kShowWindow);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, kTrayLeftButtonUp), TrayAction::kHideWindow);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, kTrayRightButtonUp), TrayAction::kShowMenu);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, 0x0201), TrayAction::kNone);  // left button down
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId + 1, kTrayLeftButtonUp), TrayAction::kNone);
  EXPECT_TRUE(tray.HiddenToTray());
  // The boss key then shows the window.
  EXPECT_EQ(tray.OnBossKey(), TrayAction::kShowWindow);
}

TEST(TrayState, FlashingOnlyWhileThePlayerIsNotLooking) {
  TrayState tray;
  EXPECT_FALSE(tray.OnFlashRequest(false, true));
  EXPECT_TRUE(tray.OnFlashRequest(true, false));
  EXPECT_TRUE(tray.OnFlashRequest(false, true));  // still pending until restored
  tray.OnRestore();
  EXPECT_FALSE(tray.OnFlashRequest(false, true));
  EXPECT_TRUE(tray.OnFlashRequest(false, false));

  tray.HideToTray();
  tray.OnRestore();
  EXPECT_FALSE(tray.HiddenToTray());
}

}  // namespace
