/*
 * Tests RoutePageCall, which sends a page call by exact method name, letter case counting, to one
 * of three ScriptCallTargets handlers and returns whether the name is known. It also tests
 * PageCallRouter, a target that passes calls on to the game window model and the GS window model
 * once each has been set.
 */
#include "core/browser/page_call_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/browser/gs_window_model.h"
#include "game_window_fixture.h"
#include "script_values.h"

namespace {

// Records which target each routed call reached.
class RecordingTargets : public ScriptCallTargets {
 public:
  // One line per call, giving the handler name and the argument count.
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
    // An unknown name returns false and reaches no handler.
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
  // JsCallClient reached the game window model, which asked for identity. getGsName had no GS
  // window yet, so the title stays empty.
  EXPECT_EQ(g.view.Take(), (Lines{"identity request"}));
  EXPECT_EQ(gs.Title(), "");
  router.SetGsWindow(&gs);
  // With the GS window set, the name becomes the title and shows the button. getNewMsg then
  // blinks, as GsFake reports the window hidden.
  RoutePageCall("getGsName", name, router);
  RoutePageCall("getNewMsg", name, router);
  EXPECT_EQ(gs.Title(), "North GS");
  EXPECT_EQ(gsView.done, (Lines{"gs button", "blink"}));
}

}  // namespace
