/*
 * Exercises the launcher's platform-free logic: game-address capture, window placement, planning
 * controls from link records, key routing for the two windows, and LauncherModel driving a
 * LauncherView. FakeLauncherView stands in for the windows. It records each request as one text
 * line, appends " failed" when it reports failure, and answers with configurable results. Each
 * test therefore compares Take()'s list against the expected call order. LauncherFixture supplies
 * settings, five link records and the program path, and Make builds a model from them for Build
 * and the navigation, command, showing and tray handlers to act on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry_printers.h"
#include "key_codes.h"
#include "launcher/game_url_capture.h"
#include "launcher/launcher_controls.h"
#include "launcher/launcher_keys.h"
#include "launcher/launcher_model.h"
#include "launcher/translucent_placement.h"
#include "ui_ids.h"

namespace {

// strncpy writes at most N - 1 bytes, so longer text is cut and this call never writes the field's
// last byte.
template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
}

// Builds one link record. The url defaults to "_blank", which the planner passes unchanged into a
// link button's url.
LinkInfo MakeLink(int type, int x, int y, int width, int height, const char* url = "_blank") {
  LinkInfo link;
  CopyText(link.url, url);
  link.x = x;
  link.y = y;
  link.width = width;
  link.height = height;
  link.type = type;
  return link;
}

TEST(GameUrlCapture, Cases) {
  // Only a marker at the very start is stripped; a marker found later leaves the whole address,
  // and no marker gives nullopt. The result is cut to 255 bytes after stripping, so in the last
  // row the 20-byte prefix leaves room for 235 letters.
  const struct {
    std::string url;
    std::string marker;
    std::optional<std::string> captured;
  } cases[] = {
      {"client://loadgame|http://g.example/play?s=1", "client://loadgame|", "http://g.example/play?s=1"},
      // Further in, the address is handed over whole.
      {"http://a.example/x?client://loadgame|http://g/", "client://loadgame|",
       "http://a.example/x?client://loadgame|http://g/"},
      {"http://a.example/news.html", "client://loadgame|", std::nullopt},
      // Byte for byte: another letter case is another marker.
      {"CLIENT://LOADGAME|http://g/", "client://loadgame|", std::nullopt},
      // Only the first occurrence is removed.
      {"client://loadgame|client://loadgame|x", "client://loadgame|", "client://loadgame|x"},
      {"client://loadgame|", "client://loadgame|", ""},
      // An empty marker matches everything, the page control's first blank page included.
      {"about:blank", "", "about:blank"},
      {"", "", ""},
      {"", "client://loadgame|", std::nullopt},
      // The game window holds 255 bytes: the marker does not count, the rest is cut.
      {"client://loadgame|" + std::string(255, 'a'), "client://loadgame|", std::string(255, 'a')},
      {"client://loadgame|" + std::string(256, 'a'), "client://loadgame|", std::string(255, 'a')},
      {"x?client://loadgame|" + std::string(300, 'a'), "client://loadgame|",
       "x?client://loadgame|" + std::string(235, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptureGameUrl(c.url, c.marker), c.captured) << c.url << " / " << c.marker;
}

// Worked numbers for the first row: (1280 - 646) / 2 = 317 and (770 - 428) / 2 = 171 place the
// outer window, and the result is the 640 x 400 picture starting there, ending at 957, 571. The
// third row adds the work area's 60, 40 origin to halves of its 1220 x 760 remainder, giving 347
// and 206.
TEST(TranslucentPlacement, CentresFromTheOuterSize) {
  const struct {
    Size picture;
    Size outer;
    Rect workArea;
    Rect placed;
  } cases[] = {
      // The launcher's captioned template: 3-pixel frame, 22-pixel caption around 640 x 400.
      {{640, 400}, {646, 428}, {0, 0, 1280, 770}, {317, 171, 957, 571}},
      // Without a frame it is the exact centre.
      {{640, 400}, {640, 400}, {0, 0, 1280, 770}, {320, 185, 960, 585}},
      // A work area that does not start at the screen's corner (a taskbar on the left, on top).
      {{640, 400}, {646, 428}, {60, 40, 1280, 800}, {347, 206, 987, 606}},
      // Smaller than the window: halves of negative numbers truncate toward zero.
      {{100, 100}, {107, 101}, {0, 0, 100, 100}, {-3, 0, 97, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenteredTranslucentRect(c.picture, c.outer, c.workArea), c.placed);
  }
}

// Link types 1, 2 and 3 become link buttons with ids 201, 202 and 203, and both type-1 records
// share 201. Type-4 records become pages 150, 151 and 152 in record order. Every other type (0, 5,
// -1, 204) is skipped. linkNumber is the record's 1-based position, which the loop below uses to
// look the record up again.
TEST(LauncherControls, IdsFromLinkTypes) {
  const std::vector<LinkInfo> links = {
      MakeLink(1, 10, 20, 99, 99, "http://a/"),
      MakeLink(4, 40, 70, 400, 290, "http://page/"),
      MakeLink(1, 11, 21, 0, 0, "http://b/"),
      MakeLink(0, 1, 1, 1, 1),
      MakeLink(2, 566, 14, 26, 26),
      MakeLink(4, 0, 0, 10, 10, "http://second/"),
      MakeLink(5, 1, 1, 1, 1),
      MakeLink(3, 598, 14, 26, 26),
      MakeLink(-1, 1, 1, 1, 1),
      MakeLink(4, 5, 6, 7, 8),
      MakeLink(204, 1, 1, 1, 1),
  };
  const std::vector<LauncherControl> controls = PlanLauncherControls(links);
  const struct {
    LauncherControl::Kind kind;
    int id;
    int number;
  } expected[] = {
      {LauncherControl::Kind::kLinkButton, 201, 1}, {LauncherControl::Kind::kPage, 150, 2},
      {LauncherControl::Kind::kLinkButton, 201, 3}, {LauncherControl::Kind::kLinkButton, 202, 5},
      {LauncherControl::Kind::kPage, 151, 6},       {LauncherControl::Kind::kLinkButton, 203, 8},
      {LauncherControl::Kind::kPage, 152, 10},
  };
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].kind, expected[i].kind) << i;
    EXPECT_EQ(controls[i].controlId, expected[i].id) << i;
    EXPECT_EQ(controls[i].linkNumber, expected[i].number) << i;
    EXPECT_EQ(controls[i].linkType, links[expected[i].number - 1].type) << i;
  }
  EXPECT_EQ(controls[0].origin, (Point{10, 20}));
  EXPECT_EQ(controls[0].url, "http://a/");
  EXPECT_EQ(controls[3].url, "_blank");
  // A page rectangle is x, y, x + width, y + height: 40 + 400 = 440 and 70 + 290 = 360.
  EXPECT_EQ(controls[1].pageRect, (Rect{40, 70, 440, 360}));
  EXPECT_EQ(controls[6].pageRect, (Rect{5, 6, 12, 14}));
  // Image names are built from the number passed in, with _n for the normal face and _d for the
  // pressed face.
  EXPECT_EQ(LinkNormalImageName(12), "config/12_n.png");
  EXPECT_EQ(LinkDownImageName(3), "config/3_d.png");
}

// The sums 2147483000 + 2147483647 and -2147483000 - 2147483647 exceed int's range. The expected
// right and bottom are clamped to INT_MAX and INT_MIN instead of wrapping.
TEST(LauncherControls, PageAreaNeverOverflows) {
  const std::vector<LinkInfo> links = {MakeLink(4, 2147483000, -2147483000, 2147483647, -2147483647)};
  const std::vector<LauncherControl> controls = PlanLauncherControls(links);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].pageRect, (Rect{2147483000, -2147483000, 2147483647, -2147483647 - 1}));
}

// Enter and Escape presses pass through in both windows, and in the control window every other
// press and every release gets kDialogKeys. The translucent window also swallows F1 to F12 and any
// press with either of the two trailing flags set. Keys just outside F1..F12, and all releases,
// get kDialogKeys there too.
TEST(LauncherKeys, BothWindows) {
  using A = LauncherKeyAction;
  const struct {
    LauncherKey key;
    A control;
    A translucent;
  } cases[] = {
      {{true, kKeyEnter}, A::kPassThrough, A::kPassThrough},
      {{true, kKeyEscape}, A::kPassThrough, A::kPassThrough},
      // Enter with Shift is still not OK.
      {{true, kKeyEnter, false, true}, A::kPassThrough, A::kPassThrough},
      {{true, kKeyF1}, A::kDialogKeys, A::kSwallow},
      {{true, kKeyF12}, A::kDialogKeys, A::kSwallow},
      {{true, kKeyF12 + 1}, A::kDialogKeys, A::kDialogKeys},
      {{true, kKeyF1 - 1}, A::kDialogKeys, A::kDialogKeys},
      {{true, 'A', true, false}, A::kDialogKeys, A::kSwallow},
      {{true, 9, false, true}, A::kDialogKeys, A::kSwallow},
      {{true, 'A'}, A::kDialogKeys, A::kDialogKeys},
      // Only presses are looked at.
      {{false, kKeyEscape}, A::kDialogKeys, A::kDialogKeys},
      {{false, kKeyF1, true, true}, A::kDialogKeys, A::kDialogKeys},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlWindowKeyAction(c.key), c.control) << c.key.key;
    EXPECT_EQ(TranslucentWindowKeyAction(c.key), c.translucent) << c.key.key;
  }
}

// Records what the launcher asks of its windows, one line per request.
class FakeLauncherView : public LauncherView {
 public:
  std::vector<std::string> calls;
  // What StartUpdateWorker reports; false makes Build stop right after it.
  bool updateStarts = true;
  // 0 never matches, since planned link numbers start at 1.
  int failCreatingLink = 0;  // the link number whose control cannot be made
  bool confirmAnswer = false;
  // Keeps the last Confirm argument so tests can check its text and caption.
  Confirmation lastQuestion;

  // Each boolean request goes through Log, so a refused one shows in the record with " failed".
  bool StartUpdateWorker() override { return Log("update", updateStarts); }
  void SetTitle(const std::string& title) override { calls.push_back("title " + title); }
  bool CreateLinkButton(const LauncherControl& c) override {
    return Log("button " + std::to_string(c.controlId) + " " + std::to_string(c.linkNumber),
               c.linkNumber != failCreatingLink);
  }
  bool CreatePageControl(const LauncherControl& c) override {
    return Log("page " + std::to_string(c.controlId) + " " + c.url, c.linkNumber != failCreatingLink);
  }
  void ShowPageControls() override { calls.push_back("show pages"); }
  void SetGameUrl(const std::string& url) override { calls.push_back("game " + url); }
  void Close() override { calls.push_back("close"); }
  void Minimize() override { calls.push_back("minimize"); }
  void Hide() override { calls.push_back("hide"); }
  void Show() override { calls.push_back("show"); }
  bool Confirm(const Confirmation& question) override {
    lastQuestion = question;
    return Log("confirm", confirmAnswer);
  }
  void AddTrayIcon() override { calls.push_back("tray add"); }
  void RemoveTrayIcon() override { calls.push_back("tray remove"); }
  void ShowTrayMenu(const std::string& exitTitle) override { calls.push_back("tray menu " + exitTitle); }

  // Returns the record so far and empties it, so each check sees only the calls made since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  bool Log(std::string call, bool result) {
    calls.push_back(std::move(call) + (result ? "" : " failed"));
    return result;
  }
};

using Calls = std::vector<std::string>;

struct LauncherFixture : ::testing::Test {
  LauncherFixture() {
    CopyText(settings.title, "Launcher");
    CopyText(settings.closeMsg, "Quit?");
    CopyText(settings.notifyCloseTitle, "Exit");
  }
  // autoRun and the marker are the only per-test choices. With initname empty, the path's file
  // name without directory and extension, gameclient, becomes the close question's caption.
  LauncherModel Make(bool autoRun = false, std::string gameheader = "client://loadgame|") {
    return LauncherModel(view, settings, std::move(gameheader), links, "C:\\Games\\gameclient.exe", autoRun);
  }

  FakeLauncherView view;
  LauncherSettings settings;
  // Types 1, 4, 2, 4, 3 give buttons 201, 202 and 203 at link numbers 1, 3 and 5, and pages 150
  // and 151 at 2 and 4.
  std::vector<LinkInfo> links = {
      MakeLink(1, 472, 92, 132, 40, "http://news/"),
      MakeLink(4, 40, 70, 400, 290, "http://page/"),
      MakeLink(2, 566, 14, 26, 26),
      MakeLink(4, 1, 2, 30, 40, "http://page2/"),
      MakeLink(3, 598, 14, 26, 26),
  };
};

// Build starts the update worker, sets the title from settings, and then creates each control in
// record order.
TEST_F(LauncherFixture, BuildsInRecordOrder) {
  LauncherModel model = Make();
  EXPECT_TRUE(model.Build());
  EXPECT_EQ(view.Take(), (Calls{"update", "title Launcher", "button 201 1", "page 150 http://page/", "button 202 3",
                                "page 151 http://page2/", "button 203 5"}));
  // The placeholder covers the last page's area until the first page completes a document.
  EXPECT_EQ(model.PlaceholderRect(), (Rect{1, 2, 31, 42}));
}

// With link 3 refused, nothing after it is created and Build returns false. The placeholder then
// covers the only page made so far, 40, 70 to 440, 360. When the update worker fails, nothing else
// is requested and there is no placeholder.
TEST_F(LauncherFixture, BuildingStopsAtTheFirstFailure) {
  view.failCreatingLink = 3;
  LauncherModel model = Make();
  EXPECT_FALSE(model.Build());
  EXPECT_EQ(view.Take(),
            (Calls{"update", "title Launcher", "button 201 1", "page 150 http://page/", "button 202 3 failed"}));
  EXPECT_EQ(model.PlaceholderRect(), (Rect{40, 70, 440, 360}));

  view.updateStarts = false;
  LauncherModel noUpdate = Make();
  EXPECT_FALSE(noUpdate.Build());
  EXPECT_EQ(view.Take(), (Calls{"update failed"}));
  EXPECT_EQ(noUpdate.PlaceholderRect(), std::nullopt);
}

// Only control 150, the first page, shows the pages, and only on its first completed document. A
// completion on 151 is ignored and a repeat on 150 adds no call; afterwards the placeholder is
// gone.
TEST_F(LauncherFixture, FirstDocumentOfTheFirstPageShowsThePages) {
  LauncherModel model = Make();
  model.Build();
  view.Take();
  model.OnDocumentComplete(151);
  EXPECT_TRUE(view.Take().empty());
  model.OnDocumentComplete(150);
  model.OnDocumentComplete(150);
  EXPECT_EQ(view.Take(), (Calls{"show pages"}));
  EXPECT_EQ(model.PlaceholderRect(), std::nullopt);
}

// Only top-document navigations of page 150 are examined. Those of page 151, frame and new-window
// navigations, and a top document without the marker hand nothing over. The first match sets the
// game address and closes, and a later match is ignored.
TEST_F(LauncherFixture, CaptureHandsOverOnceAndCloses) {
  constexpr PageNavigation kTop = PageNavigation::kTopDocument;
  LauncherModel model = Make();
  model.OnBeforeNavigate(150, "about:blank", kTop);
  model.OnBeforeNavigate(151, "client://loadgame|http://other/", kTop);
  // A frame of the page (an advertisement), a new window, or a navigation the engine
  // cannot place never hands over an address, whatever it carries.
  model.OnBeforeNavigate(150, "client://loadgame|http://frame/", PageNavigation::kOther);
  model.OnBeforeNavigate(150, "http://ad.example/?client://loadgame|http://frame/", PageNavigation::kOther);
  EXPECT_TRUE(view.Take().empty());
  model.OnBeforeNavigate(150, "client://loadgame|http://game/?s=2", kTop);
  model.OnBeforeNavigate(150, "client://loadgame|http://late/", kTop);
  EXPECT_EQ(view.Take(), (Calls{"game http://game/?s=2", "close"}));

  // An empty marker hands over the very first navigation of the top-level document.
  LauncherModel blank = Make(false, "");
  blank.OnBeforeNavigate(150, "http://ad.example/", PageNavigation::kOther);
  EXPECT_TRUE(view.Take().empty());
  blank.OnBeforeNavigate(150, "about:blank", kTop);
  EXPECT_EQ(view.Take(), (Calls{"game about:blank", "close"}));
}

// The 25-byte prefix plus 400 letters makes a 425-byte address, which reaches the view cut to its
// first 255 bytes.
TEST_F(LauncherFixture, AHandedOverAddressIsCutToTheGameWindowsField) {
  LauncherModel model = Make();
  const std::string address = "http://game.example/play?" + std::string(400, 'q');
  model.OnBeforeNavigate(150, "client://loadgame|" + address, PageNavigation::kTopDocument);
  EXPECT_EQ(view.Take(), (Calls{"game " + address.substr(0, 255), "close"}));
}

// Minimize goes straight through, and a link button id produces no call. Close asks Confirm and
// closes only on a yes, so the first attempt logs "confirm failed" alone. The tray exit closes
// without asking.
TEST_F(LauncherFixture, Commands) {
  LauncherModel model = Make();
  model.OnCommand(kLauncherMinimizeCommand);
  model.OnCommand(kLauncherLinkButtonId);  // a link button opens its link by itself
  model.OnCommand(kLauncherCloseCommand);  // Cancel
  view.confirmAnswer = true;
  model.OnCommand(kLauncherCloseCommand);
  model.OnCommand(kTrayExitCommand);
  EXPECT_EQ(view.Take(), (Calls{"minimize", "confirm failed", "confirm", "close", "close"}));
  EXPECT_EQ(view.lastQuestion.text, "Quit?");
  // Without initname the program file's name is the caption.
  EXPECT_EQ(view.lastQuestion.caption, "gameclient");
  // Editing settings after Make changes the next caption, so the model must read initname when it
  // asks the question, not at construction.
  CopyText(settings.initname, "示例游戏");
  model.OnCommand(kLauncherCloseCommand);
  EXPECT_EQ(view.lastQuestion.caption, "示例游戏");
}

// Without autoRun both showing handlers return false, letting the windows show, and no tray icon
// is added.
TEST_F(LauncherFixture, ShownNormallyWithoutAutoRun) {
  LauncherModel model = Make();
  EXPECT_FALSE(model.OnControlWindowShowing());
  EXPECT_FALSE(model.OnTranslucentWindowShowing());
  EXPECT_TRUE(view.Take().empty());
}

// With autoRun, the first showing handler adds the tray icon and hides, both handlers return true,
// and the second adds nothing. An event for icon id 129 returns 1 with no call. For icon 128, only
// a right-button release opens the menu, titled from notifyCloseTitle, and AutoRun stays on.
TEST_F(LauncherFixture, AutoRunWaitsInTheTray) {
  LauncherModel model = Make(true);
  EXPECT_TRUE(model.OnControlWindowShowing());
  EXPECT_TRUE(model.OnTranslucentWindowShowing());
  EXPECT_EQ(view.Take(), (Calls{"tray add", "hide"}));

  const struct {
    int icon;
    TrayPointerEvent event;
    int result;
    Calls calls;
  } cases[] = {
      {129, TrayPointerEvent::kLeftUp, 1, {}},
      {128, TrayPointerEvent::kOther, 0, {}},
      {128, TrayPointerEvent::kRightUp, 0, {"tray menu Exit"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model.OnTrayNotify(c.icon, c.event), c.result);
    EXPECT_EQ(view.Take(), c.calls);
  }
  EXPECT_TRUE(model.AutoRun());

  // A left double click on icon 128 shows the window, removes the icon and clears AutoRun.
  EXPECT_EQ(model.OnTrayNotify(128, TrayPointerEvent::kLeftDoubleClick), 0);
  EXPECT_EQ(view.Take(), (Calls{"show", "tray remove"}));
  // Out of the tray, later shows (a restore from the taskbar) go ahead.
  EXPECT_FALSE(model.AutoRun());
  EXPECT_FALSE(model.OnControlWindowShowing());
  EXPECT_FALSE(model.OnTranslucentWindowShowing());
}

// Destroying the model in tray mode removes the icon it added.
TEST_F(LauncherFixture, TrayIconGoesWithTheLauncher) {
  LauncherModel model = Make(true);
  model.OnControlWindowShowing();
  view.Take();
  model.OnDestroy();
  EXPECT_EQ(view.Take(), (Calls{"tray remove"}));
}

}  // namespace
