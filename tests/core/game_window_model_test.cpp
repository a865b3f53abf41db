#include "gamewindow/game_window_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "browser/gs_opener.h"
#include "browser/gs_window_model.h"
#include "browser/page_call_router.h"
#include "geometry_printers.h"
#include "sample_game_window.h"
#include "ui_ids.h"

namespace {

using Lines = std::vector<std::string>;

template <std::size_t N>
void Put(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

// A window that records what the model asks of it, one line per request, and goes where
// the frame tells it as the real one does.
class FakeGameWindow : public GameFrameView, public GameWindowView, public GsWindowHost {
 public:
  Lines done;
  Rect window;
  Rect workArea{0, 0, 1920, 1040};
  Size screen{1920, 1080};
  bool visible = true;
  bool minimized = false;
  bool inFront = true;
  bool answer = true;  // OK to every question
  bool autoStartMark = false;
  std::optional<Rect> pageArea;
  GameFrame* frame = nullptr;

  // GameFrameView
  Rect WindowRect() const override { return window; }
  Rect WorkArea() const override { return workArea; }
  Size ScreenSize() const override { return screen; }
  void PlaceWindow(const Rect& rect, bool show) override {
    if (show) visible = true;
    Resize(rect);
  }
  void MoveWindow(const Rect& rect) override { Resize(rect); }
  void HideWindow() override { visible = false; }
  void ShowButton(std::size_t, bool) override {}
  void MoveButton(std::size_t, const Rect&) override {}
  void ShowLogo(bool) override {}
  void MovePageArea(const Rect& rect) override { pageArea = rect; }
  void InvalidateWindow() override {}
  void RedrawPageArea() override {}

  // GameWindowView
  void ShowGameWindow() override {
    visible = true;
    done.push_back("show");
  }
  void HideGameWindow() override {
    visible = false;
    done.push_back("hide");
  }
  void MinimizeGameWindow() override {
    minimized = true;
    done.push_back("minimise");
  }
  bool Minimized() const override { return minimized; }
  bool InFront() const override { return inFront; }
  void EndGameWindow() override { done.push_back("end"); }
  void AddTrayIcon() override { done.push_back("tray icon"); }
  void ShowTrayMenu() override { done.push_back("tray menu"); }
  void ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) override {
    std::string line = "settings menu";
    for (const auto& e : entries) line += " " + std::to_string(e.commandId) + (e.checked ? "*" : "");
    done.push_back(line);
  }
  bool Confirm(const Confirmation& question) override {
    done.push_back("ask " + question.caption + ": " + question.text);
    return answer;
  }
  void StartFlashing() override { done.push_back("flash on"); }
  void StopFlashing() override { done.push_back("flash off"); }
  void CallPage(const std::string& text) override { done.push_back("page " + text); }
  void SetTitleText(const std::string& text) override { done.push_back("title " + text); }
  void SetButtonLink(int type, std::string_view url) override {
    done.push_back("link " + std::to_string(type) + " " + std::string(url));
  }
  void SetButtonBlink(int type, bool on) override {
    done.push_back("blink " + std::to_string(type) + (on ? " on" : " off"));
  }
  void RestartProgram() override { done.push_back("restart"); }
  void ClearCache() override { done.push_back("clear cache"); }
  bool ReadAutoStart() override { return autoStartMark; }
  void WriteAutoStart(bool on) override {
    autoStartMark = on;
    done.push_back(on ? "auto-start on" : "auto-start off");
  }
  std::string ProgramPath() const override { return "C:\\Games\\client.exe"; }
  void RequestClientIdentity() override { done.push_back("identity request"); }

  // GsWindowHost
  bool hasGameWindow = true;
  bool gsMakeable = true;
  bool HasGameWindow() const override { return hasGameWindow; }
  Rect GameWindowRect() const override { return window; }
  bool CreateGsWindow() override {
    done.push_back("gs create");
    return gsMakeable;
  }
  void MoveGsWindow(const Rect& rect) override {
    done.push_back("gs place " + std::to_string(rect.left) + "," + std::to_string(rect.top));
  }
  void NavigateGsPage(const std::string& url) override { done.push_back("gs navigate " + url); }
  void ShowGsWindow() override { done.push_back("gs show"); }
  void HideGsWindow() override { done.push_back("gs hide"); }

  Lines Take() { return std::exchange(done, {}); }

 private:
  void Resize(const Rect& rect) {
    const bool sizeChanged = rect.Width() != window.Width() || rect.Height() != window.Height();
    window = rect;
    if (sizeChanged && frame != nullptr) frame->OnSize();
  }
};

LauncherSettings SampleSettings() {
  LauncherSettings s{};
  Put(s.title, "Sample");
  Put(s.closeMsg, "Leave the game?");
  Put(s.initname, "Sample Online");
  Put(s.clearFlashTitle, "Cache");
  Put(s.clearFlashMsg, "Clear it?");
  Put(s.from, "web");
  Put(s.gsurl, "http://127.0.0.1:8000/gs.html?server=%d");
  Put(s.version, "1.0");
  return s;
}

// A game window of the sample distribution, made and opened maximised.
struct Game {
  LauncherSettings settings = SampleSettings();
  std::vector<MenuInfo> menus = SampleMenus();
  FakeGameWindow view;
  GsOpener gs{view, "http://127.0.0.1:8000/gs.html?server=%d"};
  GameFrame frame{view, SampleEdgeSizes(), PlanTitleBarButtons(SampleGameButtons(), SampleGamePics()), {1000, 640}};
  GameWindowModel model{view, settings, menus, gs};

  Game() {
    view.window = view.workArea;
    view.frame = &frame;
    model.Start(frame);
    frame.FinishCreation();
    view.Take();
  }
  void Page(std::vector<ScriptValue> arguments) { model.OnJsCallClient(arguments); }
};

ScriptValue S(const char* text) {
  return ScriptValue::String(text);
}

constexpr const char* kCloseQuestion = "ask Sample Online: Leave the game?";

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
  for (const auto& c : cases) {
    Game g;
    g.view.answer = c.answer;
    g.model.OnCommand(c.commandId);
    EXPECT_EQ(g.view.Take(), c.expected) << c.commandId;
  }
}

TEST(GameWindowModel, PlacementCommands) {
  Game g;
  g.model.OnCommand(GameButtonControlId(kGameButtonRestore));
  EXPECT_FALSE(g.frame.Maximized());
  EXPECT_EQ(g.view.window, (Rect{460, 200, 1460, 840}));
  g.model.OnCommand(GameButtonControlId(kGameButtonMaximize));
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1040}));
  g.model.OnCommand(SettingsMenuCommandId(kMenuToggleFullScreen));
  EXPECT_TRUE(g.frame.FullScreen());
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1080}));
  g.model.OnCommand(SettingsMenuCommandId(kMenuToggleFullScreen));
  EXPECT_FALSE(g.frame.FullScreen());
}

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

InputEvent Key(InputKind kind, int key, std::uint32_t tick = 1000) {
  return {kind, key, {}, tick};
}

InputEvent Mouse(InputKind kind, int x, int y) {
  return {kind, 0, {x, y}, 0};
}

TEST(GameWindowModel, InputActionsAndWhatThePageGets) {
  Game g;
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, 'A')), InputOutcome::kDialogKeys);
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyEnter)), InputOutcome::kDispatchOnly);
  EXPECT_EQ(g.model.OnInput(Mouse(InputKind::kRightButtonDown, 40, 50)), InputOutcome::kConsumed);
  EXPECT_EQ(g.model.OnInput(Mouse(InputKind::kRightButtonUp, 41, 52)), InputOutcome::kConsumed);
  EXPECT_EQ(g.view.Take(), (Lines{"page 2:40,50", "page 3:41,52"}));

  // F5 reaches the page only after the page asked for function keys.
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyF1 + 4)), InputOutcome::kDispatchOnly);
  g.Page({S("3")});
  EXPECT_TRUE(g.model.ForwardsFunctionKeys());
  EXPECT_EQ(g.model.OnInput(Key(InputKind::kKeyDown, kKeyF1 + 4, 5000)), InputOutcome::kConsumed);
  EXPECT_EQ(g.view.Take(), (Lines{"page 6:4"}));

  // F8 toggles full screen; a double click in the band restores, another maximises.
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 9000));
  EXPECT_TRUE(g.frame.FullScreen());
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 12000));
  EXPECT_FALSE(g.frame.FullScreen());
  g.model.OnInput(Mouse(InputKind::kLeftDoubleClick, 400, 10));
  EXPECT_FALSE(g.frame.Maximized());
  g.model.OnInput(Mouse(InputKind::kLeftDoubleClick, 700, 210));
  EXPECT_TRUE(g.frame.Maximized());
}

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
    EXPECT_EQ(g.view.Take(), c.expected) << (c.call.empty() ? "" : c.call[0].text);
  }
}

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
  g.view.Take();
  g.model.OnClientIdentity(std::nullopt, std::nullopt);
  EXPECT_TRUE(g.view.Take().empty());
}

TEST(GameWindowModel, ServerInfoLoadsTheGsPageOnlyForANamedServer) {
  Game g;
  g.Page({S("6"), S("0,Lobby")});
  // Server 0: the window is made, placed and shown, then hidden; no page is loaded.
  EXPECT_EQ(g.view.Take(), (Lines{"title Sample-Lobby", "gs create", "gs place 1330,28", "gs show", "gs hide"}));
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

TEST(GameWindowModel, BossKeyAndTrayIcon) {
  Game g;
  g.model.OnBossKey();
  EXPECT_EQ(g.view.Take(), (Lines{"tray icon", "hide"}));
  EXPECT_TRUE(g.model.HiddenToTray());
  g.model.OnBossKey();
  EXPECT_EQ(g.view.Take(), (Lines{"show"}));

  g.model.OnCommand(GameButtonControlId(kGameButtonBossKey));
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kRightUp);
  g.model.OnTrayIcon(kTrayIconId + 1, TrayPointerEvent::kLeftUp);
  EXPECT_EQ(g.view.Take(), (Lines{"tray icon", "hide", "show", "hide", "tray menu"}));

  // The menu's exit entry asks first.
  g.view.answer = false;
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

  Game g;
  g.view.inFront = false;
  g.Page({S("9")});
  g.view.Take();
  // The player activates the window (taskbar click, Alt+Tab): the flashing ends once.
  g.view.inFront = true;
  g.model.OnActivated();
  g.model.OnActivated();
  EXPECT_EQ(g.view.Take(), (Lines{"flash off"}));
  // Minimised, then restored.
  g.view.minimized = true;
  g.view.inFront = false;
  g.Page({S("9")});
  g.model.OnRestored();
  g.model.OnRestored();
  EXPECT_EQ(g.view.Take(), (Lines{"flash on", "flash off"}));
}

TEST(GameWindowModel, FullScreenCommandWhileHiddenToTheTrayStaysHidden) {
  Game g;
  g.model.OnBossKey();
  g.view.Take();
  ScriptValue ten = S("10");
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
  g.Page({ten, ScriptValue::I4(4)});
  EXPECT_FALSE(g.frame.FullScreen());
  EXPECT_FALSE(g.view.visible);
  g.model.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp);
  EXPECT_TRUE(g.view.visible);
  EXPECT_EQ(g.view.window, (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1920, 1040}));
}

TEST(GameWindowModel, FullScreenOutOnAScreenWithoutPanel) {
  Game g;
  g.view.workArea = {0, 0, 1280, 800};
  g.view.screen = {1280, 800};
  g.view.window = g.view.workArea;
  g.frame.FinishCreation();
  const ScriptValue ten = S("10");
  g.Page({ten, ScriptValue::I4(5)});
  EXPECT_EQ(g.view.pageArea, (Rect{0, 0, 1280, 800}));
  g.Page({ten, ScriptValue::I4(4)});
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1280, 800}));
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 1000));
  g.model.OnInput(Key(InputKind::kKeyDown, kKeyF8, 5000));
  EXPECT_EQ(g.view.pageArea, (Rect{0, 27, 1280, 800}));
}

// Records which target each routed call reached.
class RecordingTargets : public ScriptCallTargets {
 public:
  Lines calls;
  void OnJsCallClient(ScriptArguments a) override { calls.push_back("JsCallClient " + std::to_string(a.size())); }
  void OnGetGsName(ScriptArguments a) override { calls.push_back("getGsName " + std::to_string(a.size())); }
  void OnGetNewMsg(ScriptArguments a) override { calls.push_back("getNewMsg " + std::to_string(a.size())); }
};

TEST(PageCallRouter, RoutesByMethodName) {
  const struct {
    const char* method;
    bool known;
    Lines expected;
  } cases[] = {
      {"JsCallClient", true, {"JsCallClient 1"}},
      {"getGsName", true, {"getGsName 1"}},
      {"getNewMsg", true, {"getNewMsg 1"}},
      {"jscallclient", false, {}},
      {"ClientCallJs", false, {}},
      {"", false, {}},
  };
  const std::vector<ScriptValue> one{S("7")};
  for (const auto& c : cases) {
    RecordingTargets targets;
    EXPECT_EQ(RoutePageCall(c.method, one, targets), c.known) << c.method;
    EXPECT_EQ(targets.calls, c.expected) << c.method;
  }
}

class GsFake : public GsWindowView {
 public:
  Lines done;
  bool GsWindowVisible() const override { return false; }
  bool HasGameWindow() const override { return true; }
  void ShowGsButton() override { done.push_back("gs button"); }
  void SetGsButtonBlink(bool on) override { done.push_back(on ? "blink" : "still"); }
  void RedrawGsWindow() override {}
};

TEST(PageCallRouter, SameCallSameEffectFromEitherPageOnceTheWindowsExist) {
  PageCallRouter router;
  const std::vector<ScriptValue> seven{S("7")};
  const std::vector<ScriptValue> name{S("North GS")};
  // Before any window exists, calls go nowhere.
  EXPECT_TRUE(RoutePageCall("JsCallClient", seven, router));
  EXPECT_TRUE(RoutePageCall("getGsName", name, router));

  Game g;
  GsFake gsView;
  GsWindowModel gs(gsView);
  router.SetGameWindow(&g.model);
  RoutePageCall("JsCallClient", seven, router);
  RoutePageCall("getGsName", name, router);
  EXPECT_EQ(g.view.Take(), (Lines{"identity request"}));
  EXPECT_EQ(gs.Title(), "");
  router.SetGsWindow(&gs);
  RoutePageCall("getGsName", name, router);
  RoutePageCall("getNewMsg", name, router);
  EXPECT_EQ(gs.Title(), "North GS");
  EXPECT_EQ(gsView.done, (Lines{"gs button", "blink"}));
}

}  // namespace
