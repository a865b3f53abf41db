#include "core/gamewindow/tray_state.h"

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
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp), TrayAction::kShowWindow);
  // A left click while the window is shown hides it again.
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp), TrayAction::kHideWindow);
  // A double click: first release, double click, second release.
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftDoubleClick), TrayAction::kShowWindow);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp), TrayAction::kHideWindow);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kRightUp), TrayAction::kShowMenu);
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId, TrayPointerEvent::kOther), TrayAction::kNone);  // left button down
  EXPECT_EQ(tray.OnTrayIcon(kTrayIconId + 1, TrayPointerEvent::kLeftUp), TrayAction::kNone);
  EXPECT_TRUE(tray.HiddenToTray());
  // The boss key then shows the window.
  EXPECT_EQ(tray.OnBossKey(), TrayAction::kShowWindow);
}

TEST(TrayState, FlashingOnlyWhileThePlayerIsNotLookingAndUntilHeIs) {
  TrayState tray;
  EXPECT_FALSE(tray.OnFlashRequest(false, true));  // in front
  EXPECT_TRUE(tray.OnFlashRequest(true, false));   // minimised
  EXPECT_TRUE(tray.OnRestore());
  EXPECT_FALSE(tray.OnRestore());
  EXPECT_TRUE(tray.OnFlashRequest(false, false));  // another window in front
  EXPECT_TRUE(tray.OnActivated());
  EXPECT_FALSE(tray.Flashing());
  EXPECT_FALSE(tray.OnFlashRequest(false, true));

  tray.HideToTray();
  tray.OnRestore();
  EXPECT_FALSE(tray.HiddenToTray());
}

}  // namespace
