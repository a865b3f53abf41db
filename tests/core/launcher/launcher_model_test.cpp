/*
 * Drives LauncherModel against FakeLauncherView, which logs every view request as a line of text,
 * and checks the order of those requests. The fixture supplies settings, five link records (three
 * buttons and two pages) and a program path. Each test builds a model with Make and reads the log
 * with Take. The tests cover building controls, showing pages after the first page's document,
 * handing a captured game address over once and closing, close confirmation, and waiting in the
 * tray for auto-run.
 */
#include "core/launcher/launcher_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ui_ids.h"
#include "geometry_printers.h"
#include "link_records.h"

namespace {

// Records what the launcher asks of its windows, one line per request.
class FakeLauncherView : public LauncherView {
 public:
  // Requests in arrival order; a failed one ends with " failed".
  std::vector<std::string> calls;
  bool updateStarts = true;
  // Link numbers start at 1, so the default 0 lets every control be made.
  int failCreatingLink = 0;  // the link number whose control cannot be made
  bool confirmAnswer = false;
  // Holds the last question so tests can check its text and caption.
  Confirmation lastQuestion;

  bool StartUpdateWorker() override { return Log("update", updateStarts); }
  void SetTitle(const std::string& title) override { calls.push_back("title " + title); }
  // Logs the control id and one-based link number, and fails only for failCreatingLink.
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

  // std::exchange returns the log and empties it, so each Take sees only the requests since the
  // previous one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  // Logs the call, marks a false result, and returns that result so each override can forward it.
  bool Log(std::string call, bool result) {
    calls.push_back(std::move(call) + (result ? "" : " failed"));
    return result;
  }
};

using Calls = std::vector<std::string>;

struct LauncherFixture : ::testing::Test {
  LauncherFixture() {
    // CopyText fills the fixed-size char fields of LauncherSettings.
    CopyText(settings.title, "Launcher");
    CopyText(settings.closeMsg, "Quit?");
    CopyText(settings.notifyCloseTitle, "Exit");
  }
  // An empty gameheader makes every url match the marker.
  LauncherModel Make(bool autoRun = false, std::string gameheader = "client://loadgame|") {
    return LauncherModel(view, settings, std::move(gameheader), links, "C:\\Games\\gameclient.exe", autoRun);
  }

  FakeLauncherView view;
  LauncherSettings settings;
  // Records 1, 3 and 5 become buttons 201, 202 and 203; records 2 and 4 become pages 150 and 151.
  std::vector<LinkInfo> links = {
      MakeLink(1, 472, 92, 132, 40, "http://news/"),
      MakeLink(4, 40, 70, 400, 290, "http://page/"),
      MakeLink(2, 566, 14, 26, 26),
      MakeLink(4, 1, 2, 30, 40, "http://page2/"),
      MakeLink(3, 598, 14, 26, 26),
  };
};

TEST_F(LauncherFixture, BuildsInRecordOrder) {
  LauncherModel model = Make();
  EXPECT_TRUE(model.Build());
  // Build starts the update worker first, then sets the title, then makes the controls in record
  // order. The placeholder, 1, 2, 31, 42, is record 4's origin plus its 30 by 40 size.
  EXPECT_EQ(view.Take(), (Calls{"update", "title Launcher", "button 201 1", "page 150 http://page/", "button 202 3",
                                "page 151 http://page2/", "button 203 5"}));
  // The placeholder covers the last page's area until the first page completes a document.
  EXPECT_EQ(model.PlaceholderRect(), (Rect{1, 2, 31, 42}));
}

TEST_F(LauncherFixture, BuildingStopsAtTheFirstFailure) {
  view.failCreatingLink = 3;
  LauncherModel model = Make();
  // Record 3 fails, so Build returns false and no later control is asked for. The placeholder
  // stays on the last page made: record 2, 40 + 400 by 70 + 290.
  EXPECT_FALSE(model.Build());
  EXPECT_EQ(view.Take(),
            (Calls{"update", "title Launcher", "button 201 1", "page 150 http://page/", "button 202 3 failed"}));
  EXPECT_EQ(model.PlaceholderRect(), (Rect{40, 70, 440, 360}));

  view.updateStarts = false;
  LauncherModel noUpdate = Make();
  // When the update worker does not start, nothing else is requested and there is no placeholder.
  EXPECT_FALSE(noUpdate.Build());
  EXPECT_EQ(view.Take(), (Calls{"update failed"}));
  EXPECT_EQ(noUpdate.PlaceholderRect(), std::nullopt);
}

TEST_F(LauncherFixture, FirstDocumentOfTheFirstPageShowsThePages) {
  LauncherModel model = Make();
  model.Build();
  view.Take();
  // Page 151 is not the first page, so its document shows nothing.
  model.OnDocumentComplete(151);
  EXPECT_TRUE(view.Take().empty());
  model.OnDocumentComplete(150);
  // A repeated completion of page 150 adds nothing: the pages are shown once, and the placeholder
  // is dropped.
  model.OnDocumentComplete(150);
  EXPECT_EQ(view.Take(), (Calls{"show pages"}));
  EXPECT_EQ(model.PlaceholderRect(), std::nullopt);
}

TEST_F(LauncherFixture, CaptureHandsOverOnceAndCloses) {
  constexpr PageNavigation kTop = PageNavigation::kTopDocument;
  LauncherModel model = Make();
  // about:blank carries no marker, and the marked navigation on page 151 is not taken either.
  model.OnBeforeNavigate(150, "about:blank", kTop);
  model.OnBeforeNavigate(151, "client://loadgame|http://other/", kTop);
  // A frame of the page (an advertisement), a new window, or a navigation the engine
  // cannot place never hands over an address, whatever it carries.
  model.OnBeforeNavigate(150, "client://loadgame|http://frame/", PageNavigation::kOther);
  model.OnBeforeNavigate(150, "http://ad.example/?client://loadgame|http://frame/", PageNavigation::kOther);
  EXPECT_TRUE(view.Take().empty());
  // The first marked top-document navigation of page 150 hands over the rest of the url and
  // closes. The later one adds nothing.
  model.OnBeforeNavigate(150, "client://loadgame|http://game/?s=2", kTop);
  model.OnBeforeNavigate(150, "client://loadgame|http://late/", kTop);
  EXPECT_EQ(view.Take(), (Calls{"game http://game/?s=2", "close"}));

  // An empty marker hands over the very first navigation of the top-level document.
  LauncherModel blank = Make(false, "");
  // A kOther navigation is still ignored, even though an empty marker matches every url.
  blank.OnBeforeNavigate(150, "http://ad.example/", PageNavigation::kOther);
  EXPECT_TRUE(view.Take().empty());
  blank.OnBeforeNavigate(150, "about:blank", kTop);
  EXPECT_EQ(view.Take(), (Calls{"game about:blank", "close"}));
}

TEST_F(LauncherFixture, AHandedOverAddressIsCutToTheGameWindowsField) {
  LauncherModel model = Make();
  // The 400 extra bytes push the address past 255 bytes, so only its first 255 bytes reach the
  // game window.
  const std::string address = "http://game.example/play?" + std::string(400, 'q');
  model.OnBeforeNavigate(150, "client://loadgame|" + address, PageNavigation::kTopDocument);
  EXPECT_EQ(view.Take(), (Calls{"game " + address.substr(0, 255), "close"}));
}

TEST_F(LauncherFixture, Commands) {
  LauncherModel model = Make();
  // Minimize goes straight to the view, and the link button id requests nothing. The first close
  // confirmation is answered no.
  model.OnCommand(kLauncherMinimizeCommand);
  model.OnCommand(kLauncherLinkButtonId);  // a link button opens its link by itself
  model.OnCommand(kLauncherCloseCommand);  // Cancel
  view.confirmAnswer = true;
  model.OnCommand(kLauncherCloseCommand);
  // The tray's exit command closes without asking.
  model.OnCommand(kTrayExitCommand);
  EXPECT_EQ(view.Take(), (Calls{"minimize", "confirm failed", "confirm", "close", "close"}));
  EXPECT_EQ(view.lastQuestion.text, "Quit?");
  // Without initname the program file's name is the caption.
  EXPECT_EQ(view.lastQuestion.caption, "gameclient");
  // With initname set, its text becomes the caption instead.
  CopyText(settings.initname, "示例游戏");
  model.OnCommand(kLauncherCloseCommand);
  EXPECT_EQ(view.lastQuestion.caption, "示例游戏");
}

TEST_F(LauncherFixture, ShownNormallyWithoutAutoRun) {
  LauncherModel model = Make();
  // Without auto-run both show hooks return false, so showing goes ahead and nothing is requested.
  EXPECT_FALSE(model.OnControlWindowShowing());
  EXPECT_FALSE(model.OnTranslucentWindowShowing());
  EXPECT_TRUE(view.Take().empty());
}

TEST_F(LauncherFixture, AutoRunWaitsInTheTray) {
  LauncherModel model = Make(true);
  // With auto-run the first show adds the tray icon and hides the window. The second show requests
  // nothing more but still returns true.
  EXPECT_TRUE(model.OnControlWindowShowing());
  EXPECT_TRUE(model.OnTranslucentWindowShowing());
  EXPECT_EQ(view.Take(), (Calls{"tray add", "hide"}));

  // A release on icon 129 returns 1 and requests nothing. On icon 128 a button-down does nothing,
  // and a right release opens the tray menu titled with notifyCloseTitle.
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
  // None of these events takes the launcher out of the tray.
  EXPECT_TRUE(model.AutoRun());

  // A double click on the icon shows the window and removes the icon, which ends auto-run.
  EXPECT_EQ(model.OnTrayNotify(128, TrayPointerEvent::kLeftDoubleClick), 0);
  EXPECT_EQ(view.Take(), (Calls{"show", "tray remove"}));
  // Out of the tray, later shows (a restore from the taskbar) go ahead.
  EXPECT_FALSE(model.AutoRun());
  EXPECT_FALSE(model.OnControlWindowShowing());
  EXPECT_FALSE(model.OnTranslucentWindowShowing());
}

TEST_F(LauncherFixture, TrayIconGoesWithTheLauncher) {
  LauncherModel model = Make(true);
  model.OnControlWindowShowing();
  view.Take();
  // Destroying the launcher while it waits in the tray removes the icon.
  model.OnDestroy();
  EXPECT_EQ(view.Take(), (Calls{"tray remove"}));
}

}  // namespace
