/*
 * Drives the game window model through the Game fixture and checks the lines its view records,
 * along with frame flags and window rectangles. Each test builds a Game, sets view inputs such as
 * the answer to questions, the minimised and in-front flags or the screen geometry, then calls
 * model entry points (commands, input, page calls through g.Page, identity replies, tray and
 * boss-key events) and drains the view with Take. Each expected list is the exact order of view
 * actions a call caused. Once the window has ended, later calls record nothing.
 */
#include "core/gamewindow/game_window_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui_ids.h"
#include "game_window_fixture.h"
#include "geometry_printers.h"
#include "script_values.h"

namespace {

// The question every close path asks first; a false answer stops there, and a true one goes on to
// flash off and end in that order.
constexpr const char* kCloseQuestion = "ask Sample Online: Leave the game?";

// Restart asks the same close question and, if confirmed, records restart before flash off and
// end. The settings line lists the menu's command ids 2035 to 2039. The version entry, the link
// button and the unknown id 12345 record nothing.
TEST(GameWindowModel, Commands) {
  const struct {
    int commandId;
    bool answer;
    Lines expected;
  } cases[] = {
      {GameButtonControlId(kGameButtonClose), true, {kCloseQuestion, "flash off", "end"}},
      {GameButtonControlId(kGameButtonClose), false, {kCloseQuestion}},
      {GameButtonControlId(kGameButtonMinimize), true, {"minimise"}},
      {GameButtonControlId(kGameButtonBossKey), true, {"tray icon", "hide"}},
      {GameButtonControlId(kGameButtonSettings), true, {"settings menu 2035 2036 2037 2038 2039"}},
      {GameButtonControlId(kGameButtonGs), true, {"gs create", "gs place 1330,28", "gs show", "blink 13 off"}},
      {SettingsMenuCommandId(kMenuRestart), true, {kCloseQuestion, "restart", "flash off", "end"}},
      {SettingsMenuCommandId(kMenuRestart), false, {kCloseQuestion}},
      {SettingsMenuCommandId(kMenuClearCache), true, {"ask Cache: Clear it?", "clear cache"}},
      {SettingsMenuCommandId(kMenuClearCache), false, {"ask Cache: Clear it?"}},
      {SettingsMenuCommandId(kMenuAutoStart), true, {"auto-start on"}},
      {SettingsMenuCommandId(kMenuVersion), true, {}},
      {GameButtonControlId(kGameButtonLink), true, {}},
      {12345, true, {}},
  };
  // Each case gets its own Game, whose view answers any question with c.answer; the streamed
  // command id names a failing case.
  for (const auto& c : cases) {
    Game g;
    g.view.answer = c.answer;
    g.model.OnCommand(c.commandId);
    EXPECT_EQ(g.view.Take(), c.expected) << c.commandId;
  }
}

// One Game runs the placement commands in sequence, so each step starts from the frame state the
// previous one left.
TEST(GameWindowModel, PlacementCommands) {
  Game g;
  g.model.OnCommand(GameButtonControlId(kGameButtonRestore));
  EXPECT_FALSE(g.frame.Maximized());
  // Restored, the window is 1000 by 640 and sits 460 in from both sides and 200 from top and
  // bottom of the 1920 by 1040 maximised area.
  EXPECT_EQ(g.view.window, (Rect{460, 200, 1460, 840}));
  g.model.OnCommand(GameButtonControlId(kGameButtonMaximize));
  // Maximised fills the work area, which stops 40 rows short of the 1080-row screen.
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1040}));
  g.model.OnCommand(SettingsMenuCommandId(kMenuToggleFullScreen));
  EXPECT_TRUE(g.frame.FullScreen());
  // Full screen covers the whole 1920 by 1080 screen, including the 40 rows the work area leaves
  // out.
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1080}));
  // The same menu command toggles, so a second one leaves full screen.
  g.model.OnCommand(SettingsMenuCommandId(kMenuToggleFullScreen));
  EXPECT_FALSE(g.frame.FullScreen());
}

// Start reads the view's autoStartMark into the model's switch; the settings menu then marks entry
// 2039 with a star, and the auto-start command flips the switch off.
TEST(GameWindowModel, AutoStartSwitchFollowsTheMarkAndTheMenuShowsIt) {
  Game g;
  g.view.autoStartMark = true;
  g.model.Start(g.frame);
  EXPECT_TRUE(g.model.AutoStart());
  g.model.OnCommand(GameButtonControlId(kGameButtonSettings));
  EXPECT_EQ(g.view.Take(), (Lines{"settings menu 2035 2036 2037 2038 2039*"}));
  g.model.OnCommand(SettingsMenuCommandId(kMenuAutoStart));
  EXPECT_EQ(g.view.Take(), (Lines{"auto-start off"}));
  EXPECT_FALSE(g.model.AutoStart());
}

// Builds a key event with no position; the tick defaults to 1000 unless a step needs a later time.
InputEvent Key(InputKind kind, int key, std::uint32_t tick = 1000) {
  return {kind, key, {}, tick};
}

// Builds a mouse event at screen point x, y with no key and tick 0.
InputEvent Mouse(InputKind kind, int x, int y) {
  return {kind, 0, {x, y}, 0};
}

// One Game serves the whole test, so the forwarding turned on by page call 3 stays on for later
// keys, and the F8 and double-click steps start from the frame the earlier steps leave.
TEST(GameWindowModel, InputActionsAndWhatThePageGets) {
  Game g;
  // A plain letter is left to dialog key handling, Enter only to dispatch.
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, 'A')), InputOutcome::kDialogKeys);
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyEnter)), InputOutcome::kDispatchOnly);
  // Right button presses are consumed and reach the page as call 2 for down and 3 for up, with the
  // mouse point as payload.
  EXPECT_EQ(g.model.OnInput(Mouse(InputKind::kRightButtonDown, 40, 50)), InputOutcome::kConsumed);
  EXPECT_EQ(g.model.OnInput(Mouse(InputKind::kRightButtonUp, 41, 52)), InputOutcome::kConsumed);
  EXPECT_EQ(g.view.Take(), (Lines{"page 2:40,50", "page 3:41,52"}));

  // F5 reaches the page only after the page asked for function keys.
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyF1 + 4)), InputOutcome::kDispatchOnly);
  // Page call 3 turns on function-key forwarding.
  g.Page({S("3")});
  EXPECT_TRUE(g.model.ForwardsFunctionKeys());
  // Tick 5000 keeps this press well apart from the earlier one at 1000; F5 then reaches the page
  // as call 6 with index 4, counted from F1.
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyF1 + 4, 5000)), InputOutcome::kConsumed);
  EXPECT_EQ(g.view.Take(), (Lines{"page 6:4"}));

  // F8 toggles full screen; a double click in the band restores, another maximises.
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 9000));
  EXPECT_TRUE(g.frame.FullScreen());
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 12000));
  EXPECT_FALSE(g.frame.FullScreen());
  // Leaving full screen returned the window to the maximised placement with its top at 0, so y 10
  // lies in its band and the double click restores it to the 460,200 placement.
  g.model.OnInput(Mouse(InputKind::kLeftDoubleClick, 400, 10));
  EXPECT_FALSE(g.frame.Maximized());
  // Now the window top is at 200, so y 210 lies in the band and the second double click maximises
  // again.
  g.model.OnInput(Mouse(InputKind::kLeftDoubleClick, 700, 210));
  EXPECT_TRUE(g.frame.Maximized());
}

// Each page call runs on a fresh Game: 1 ends, 2 restarts then ends, 4 and 8 set the links of
// buttons 12 and 13, 6 retitles the window and 7 asks for the client identity. Calls 3 and 5, the
// unknown 99 and an empty call record nothing.
TEST(GameWindowModel, PageCommands) {
  const struct {
    std::vector<ScriptValue> call;
    Lines expected;
  } cases[] = {
      {{S("1")}, {"flash off", "end"}},
      {{S("2")}, {"restart", "flash off", "end"}},
      {{S("4"), S("http://127.0.0.1:8000/pay2.html")}, {"link 12 http://127.0.0.1:8000/pay2.html"}},
      {{S("6"), S("North")}, {"title Sample-North"}},
      {{S("7")}, {"identity request"}},
      {{S("8"), S("http://127.0.0.1:8000/n.html")}, {"link 13 http://127.0.0.1:8000/n.html"}},
      {{S("3")}, {}},
      {{S("5")}, {}},
      {{S("99")}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    Game g;
    g.Page(c.call);
    // The first argument's text labels the case; the empty call has no element to index, so it
    // gets an empty label.
    EXPECT_EQ(g.view.Take(), c.expected) << (c.call.empty() ? "" : c.call[0].text);
  }
}

// Page call 7 makes the view ask for the identity, and OnClientIdentity answers the page with call
// 5 carrying the adapter address in dashed hex, the echoed IP and the word web.
TEST(GameWindowModel, IdentityArrivesAsPageCallFive) {
  Game g;
  g.Page({S("7")});
  EXPECT_EQ(g.view.Take(), (Lines{"identity request"}));
  g.model.OnClientIdentity(AdapterAddress{0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, std::string("203.0.113.9"));
  EXPECT_EQ(g.view.Take(), (Lines{"page 5:00-1a-2b-3c-4d-5e,203.0.113.9,web"}));
  // A bound that ran out: the fallback address.
  g.model.OnClientIdentity(std::nullopt, std::nullopt);
  EXPECT_EQ(g.view.Take(), (Lines{"page 5:00-00-00-00-00-00,127.0.0.1,web"}));
  // An answer arriving after the window ended goes nowhere.
  g.Page({S("1")});
  // Drops the flash off and end lines of the ending, so only what the late answer causes is
  // checked.
  g.view.Take();
  g.model.OnClientIdentity(std::nullopt, std::nullopt);
  EXPECT_TRUE(g.view.Take().empty());
}

// The GS page is navigated only for a server number other than 0, and the model keeps that number
// for the GS button.
TEST(GameWindowModel, ServerInfoLoadsTheGsPageOnlyForANamedServer) {
  Game g;
  g.Page({S("6"), S("0,Lobby")});
  // Server 0: the window is made, placed and shown, then hidden; no page is loaded.
  EXPECT_EQ(g.view.Take(), (Lines{"title Sample-Lobby", "gs create", "gs place 1330,28", "gs show", "gs hide"}));
  // The GS window already exists from the first call, so no create line comes, and the page
  // address carries the number 12.
  g.Page({S("6"), S("12,North")});
  EXPECT_EQ(g.view.Take(), (Lines{"title Sample-North", "gs place 1330,28",
                                  "gs navigate http://127.0.0.1:8000/gs.html?server=12", "gs show", "gs hide"}));
  EXPECT_EQ(g.model.ServerNumber(), 12);
  // The GS button then opens it for that server.
  g.model.OnCommand(GameButtonControlId(kGameButtonGs));
  EXPECT_EQ(g.view.Take(), (Lines{"gs place 1330,28", "gs navigate http://127.0.0.1:8000/gs.html?server=12", "gs show",
                                  "blink 13 off"}));
  // A name without a number keeps the server.
  g.Page({S("6"), S("Renamed")});
  EXPECT_EQ(g.view.Take(), (Lines{"title Sample-Renamed"}));
}

// The boss key hides to the tray with a tray icon line; a second press shows the window again.
TEST(GameWindowModel, BossKeyAndTrayIcon) {
  Game g;
  g.model.OnBossKey();
  EXPECT_EQ(g.view.Take(), (Lines{"tray icon", "hide"}));
  EXPECT_TRUE(g.model.HiddenToTray());
  g.model.OnBossKey();
  EXPECT_EQ(g.view.Take(), (Lines{"show"}));

  g.model.OnCommand(GameButtonControlId(kGameButtonBossKey));
  // On the tray icon each left-up toggles between show and hide, right-up opens the tray menu, and
  // an event for any other icon id is ignored; all four are checked together below.
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kRightUp);
  g.model.OnTrayIcon(kTrayIconId + 1, TrayPointerEvent::kLeftUp);
  EXPECT_EQ(g.view.Take(), (Lines{"tray icon", "hide", "show", "hide", "tray menu"}));

  // The menu's exit entry asks first.
  g.view.answer = false;
  // With a false answer the window stays, so the close can be asked again.
  g.model.OnCloseRequest();
  EXPECT_EQ(g.view.Take(), (Lines{kCloseQuestion}));
  g.view.answer = true;
  g.model.OnCloseRequest();
  EXPECT_EQ(g.view.Take(), (Lines{kCloseQuestion, "flash off", "end"}));
  // Nothing acts after the end.
  g.model.OnBossKey();
  g.model.OnCommand(GameButtonControlId(kGameButtonMinimize));
  g.Page({S("9")});
  EXPECT_TRUE(g.view.Take().empty());
}

// Page call 9 flashes only when the view reports the window minimised or not in front.
TEST(GameWindowModel, FlashingOnlyWhileThePlayerLooksElsewhere) {
  const struct {
    const char* name;
    bool minimized;
    bool inFront;
    Lines expected;
  } cases[] = {
      {"in front", false, true, {}},
      {"minimised", true, false, {"flash on"}},
      {"behind another window", false, false, {"flash on"}},
  };
  for (const auto& c : cases) {
    Game g;
    g.view.minimized = c.minimized;
    g.view.inFront = c.inFront;
    g.Page({S("9")});
    EXPECT_EQ(g.view.Take(), c.expected) << c.name;
  }

  // One Game for the rules that end flashing; the first Take discards the initial flash on.
  Game g;
  g.view.inFront = false;
  g.Page({S("9")});
  g.view.Take();
  // The player activates the window (taskbar click, Alt+Tab): the flashing ends once.
  g.view.inFront = true;
  g.model.OnActivated();
  // The second activation finds no flashing left and records nothing.
  g.model.OnActivated();
  EXPECT_EQ(g.view.Take(), (Lines{"flash off"}));
  // Minimised, then restored.
  g.view.minimized = true;
  g.view.inFront = false;
  // Flashing starts again because the window is minimised; two restores record a single flash off.
  g.Page({S("9")});
  g.model.OnRestored();
  g.model.OnRestored();
  EXPECT_EQ(g.view.Take(), (Lines{"flash on", "flash off"}));
}

// Page call 10 with 5 enters full screen and with 4 leaves it; here both arrive while the window
// is hidden.
TEST(GameWindowModel, FullScreenCommandWhileHiddenToTheTrayStaysHidden) {
  Game g;
  g.model.OnBossKey();
  g.view.Take();
  ScriptValue ten = S("10");
  // The frame switches and the window takes the full-screen rectangle, but the view stays
  // invisible until the player brings it back.
  g.Page({ten, ScriptValue::I4(5)});
  EXPECT_TRUE(g.frame.FullScreen());
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1080}));
  EXPECT_FALSE(g.view.visible);
  // Brought back, it shows in full screen.
  g.model.OnBossKey();
  EXPECT_TRUE(g.view.visible);
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1080}));

  // And back out of full screen while hidden by the tray icon.
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  // The left-up hid the window again, and leaving full screen now keeps it hidden.
  g.Page({ten, ScriptValue::I4(4)});
  EXPECT_FALSE(g.frame.FullScreen());
  EXPECT_FALSE(g.view.visible);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  EXPECT_TRUE(g.view.visible);
  // Shown again, it is back at the 1920 by 1040 maximised rectangle, with the page area starting
  // below the 27-row band.
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1920, 1040}));
}

// A 1280 by 800 screen whose work area is the whole screen, so the maximised and full-screen
// rectangles are the same.
TEST(GameWindowModel, FullScreenOutOnAScreenWithoutPanel) {
  Game g;
  g.view.workArea = {0, 0, 1280, 800};
  g.view.screen = {1280, 800};
  g.view.window = g.view.workArea;
  // FinishCreation runs after the view geometry is set, so the frame starts from this smaller
  // screen.
  g.frame.FinishCreation();
  const ScriptValue ten = S("10");
  g.Page({ten, ScriptValue::I4(5)});
  // In full screen the page covers the whole window; out of it the 27 band rows are kept above the
  // page, though the window rectangle itself does not change.
  EXPECT_EQ(g.view.pageArea, (Rect{0, 0, 1280, 800}));
  g.Page({ten, ScriptValue::I4(4)});
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1280, 800}));
  // Two F8 presses, 4000 ticks apart, go into and back out of full screen and end with the same
  // page area.
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 1000));
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 5000));
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1280, 800}));
}

}  // namespace
