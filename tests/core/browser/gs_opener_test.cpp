/*
 * Tests that OpenGsWindow does nothing without a game window. With a game window, repeated opens
 * create the GS window only once, and hiding adds nothing to the view's record.
 */
#include "core/browser/gs_opener.h"

#include <gtest/gtest.h>

#include "game_window_fixture.h"

namespace {

TEST(GameWindowModel, GsWindowOpensOnlyWithAGameWindowAndIsMadeOnce) {
  Game g;
  g.view.hasGameWindow = false;
  g.gs.OpenGsWindow(3);
  g.gs.HideGsWindow();
  EXPECT_TRUE(g.view.Take().empty());

  g.view.hasGameWindow = true;
  g.view.gsMakeable = false;
  g.gs.OpenGsWindow(3);
  g.gs.OpenGsWindow(3);
  g.gs.HideGsWindow();
  EXPECT_EQ(g.view.Take(), (Lines{"gs create"}));
}

}  // namespace
