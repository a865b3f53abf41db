#include "core/launcher/skin_button_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ui_ids.h"

namespace {

class FakeButton : public SkinButtonView {
 public:
  bool trackingAllowed = true;
  bool cancelAllowed = true;
  int trackRequests = 0;
  std::vector<bool> pushedLooks;
  int invalidations = 0;
  int captureReleases = 0;
  std::vector<std::string> opened;
  std::function<void()> clearOthers = [] {};
  std::string caption;
  std::vector<std::string> captions;  // every caption set, in order
  std::vector<std::pair<int, int>> startedTimers;
  std::vector<int> stoppedTimers;

  bool TrackPointerLeave() override {
    ++trackRequests;
    return trackingAllowed;
  }
  bool CancelPointerLeave() override { return cancelAllowed; }
  void SetPushed(bool pushed) override { pushedLooks.push_back(pushed); }
  void Invalidate() override { ++invalidations; }
  void ReleaseCapture() override { ++captureReleases; }
  void OpenLink(const std::string& url) override { opened.push_back(url); }
  void ClearOtherRadioButtons() override { clearOthers(); }
  std::string GetCaption() const override { return caption; }
  void SetCaption(const std::string& text) override {
    caption = text;
    captions.push_back(text);
  }
  void StartTimer(int id, int periodMs) override { startedTimers.emplace_back(id, periodMs); }
  void StopTimer(int id) override { stoppedTimers.push_back(id); }
};

constexpr int kSpace = 0x20;
constexpr int kEnter = 0x0D;

TEST(SkinButton, CheckModeFromTheStyleBits) {
  const std::pair<std::uint32_t, CheckMode> cases[] = {
      {0x0, CheckMode::kPush},             // BS_PUSHBUTTON
      {0x1, CheckMode::kPush},             // BS_DEFPUSHBUTTON
      {0x2, CheckMode::kPush},             // BS_CHECKBOX: only the automatic kind counts
      {0x3, CheckMode::kCheckBox},         // BS_AUTOCHECKBOX
      {0x4, CheckMode::kPush},             // BS_RADIOBUTTON
      {0x9, CheckMode::kRadio},            // BS_AUTORADIOBUTTON
      {0x50010003, CheckMode::kCheckBox},  // with window style bits above
      {0x50000009, CheckMode::kRadio},
      {0xB, CheckMode::kCheckBox},  // BS_OWNERDRAW itself reads as a check box
  };
  for (const auto& [style, mode] : cases) EXPECT_EQ(CheckModeFromStyle(style), mode) << std::hex << style;
}

TEST(SkinButton, HoverLastsUntilThePointerLeaves) {
  FakeButton view;
  SkinButtonModel button(view, CheckMode::kPush);
  button.OnPointerMove({});
  EXPECT_TRUE(button.Hover());
  button.OnPointerMove({});
  EXPECT_EQ(view.trackRequests, 1);
  button.OnPointerLeave();
  EXPECT_FALSE(button.Hover());
  EXPECT_EQ(view.invalidations, 2);

  // Without leave tracking there is no hover, since nothing would end it.
  view.trackingAllowed = false;
  button.OnPointerMove({});
  EXPECT_FALSE(button.Hover());
}

TEST(SkinButton, PressedLookFollowsThePointer) {
  FakeButton view;
  SkinButtonModel button(view, CheckMode::kPush);
  button.OnPointerMove({});
  button.OnLeftButtonDown();
  EXPECT_TRUE(button.Pressed());
  EXPECT_FALSE(button.Hover());

  struct Step {
    PointerOverButton pointer;
    std::optional<bool> look;
  };
  const Step steps[] = {
      {{true, true, true}, std::nullopt},                                 // over and pushed: nothing to change
      {{true, false, true}, false},                                       // out: the pushed look goes
      {{true, false, false}, std::nullopt}, {{true, true, false}, true},  // back in: it returns
      {{false, false, true}, std::nullopt},                               // the capture is gone: not followed
  };
  for (const Step& s : steps) EXPECT_EQ(button.PushedLookForPointer(s.pointer), s.look);
  for (const Step& s : steps) button.OnPointerMove(s.pointer);
  EXPECT_EQ(view.pushedLooks, (std::vector<bool>{false, true}));
  // No hover while held with the capture; the last move without it arms hover again.
  EXPECT_EQ(view.trackRequests, 2);

  button.OnLeftButtonUp(true);
  EXPECT_FALSE(button.Pressed());
  EXPECT_EQ(button.PushedLookForPointer({true, false, true}), std::nullopt);
}

TEST(SkinButton, LosingFocusEndsAPress) {
  FakeButton view;
  SkinButtonModel button(view, CheckMode::kPush);
  button.OnLeftButtonDown();
  button.OnKillFocus(false);
  EXPECT_TRUE(button.Pressed());
  EXPECT_EQ(view.captureReleases, 0);
  button.OnKillFocus(true);
  EXPECT_FALSE(button.Pressed());
  EXPECT_EQ(view.captureReleases, 1);
}

TEST(SkinButton, PressOpensOnlyWebLinks) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8000/forum.html?from=sample;page=1", "http://127.0.0.1:8000/forum.html?from=sample&page=1"},
      {"HTTPS://example.com/", "HTTPS://example.com/"},
      {"_blank", nullptr},
      {"", nullptr},
      {"C:\\Windows\\notepad.exe", nullptr},
      {"mailto:someone@example.com", nullptr},
  };
  for (const auto& [text, opened] : cases) {
    FakeButton view;
    SkinButtonModel button(view, CheckMode::kPush);
    button.SetLinkUrl(text);
    button.OnLeftButtonDown();
    // Released outside: the link was opened on the press already.
    button.OnLeftButtonUp(false);
    button.OnLeftButtonDown();  // a double click presses again
    if (opened == nullptr) {
      EXPECT_TRUE(view.opened.empty()) << text;
    } else {
      EXPECT_EQ(view.opened, (std::vector<std::string>{opened, opened})) << text;
    }
  }
}

TEST(SkinButton, CheckChangesByMode) {
  struct Case {
    CheckMode mode;
    bool releasedOver;
    int key;                   // 0: released with the mouse
    std::vector<bool> checks;  // after each of three presses
  };
  const Case cases[] = {
      {CheckMode::kPush, true, 0, {false, false, false}},
      {CheckMode::kPush, true, kSpace, {false, false, false}},
      {CheckMode::kCheckBox, true, 0, {true, false, true}},
      {CheckMode::kCheckBox, false, 0, {false, false, false}},
      {CheckMode::kCheckBox, true, kSpace, {true, false, true}},
      {CheckMode::kCheckBox, true, kEnter, {false, false, false}},
      {CheckMode::kRadio, true, 0, {true, true, true}},
      {CheckMode::kRadio, false, 0, {false, false, false}},
      {CheckMode::kRadio, true, kSpace, {true, true, true}},
  };
  for (const Case& c : cases) {
    FakeButton view;
    SkinButtonModel button(view, c.mode);
    std::vector<bool> checks;
    for (int i = 0; i < 3; ++i) {
      if (c.key != 0) {
        button.OnKeyDown(c.key);
      } else {
        button.OnLeftButtonDown();
        button.OnLeftButtonUp(c.releasedOver);
      }
      checks.push_back(button.GetCheck());
    }
    EXPECT_EQ(checks, c.checks) << "mode " << static_cast<int>(c.mode) << " key " << c.key;
  }
}

TEST(SkinButton, PushButtonsIgnoreTheCheckMessage) {
  FakeButton view;
  SkinButtonModel button(view, CheckMode::kPush);
  button.SetCheck(true);
  EXPECT_FALSE(button.GetCheck());
  const SkinDrawPlan plan = button.PlanDraw({0, 0, 10, 10}, {});
  EXPECT_EQ(plan.face, SkinFace::kFill);  // no images yet, and not the down face
}

TEST(SkinButton, CheckingARadioButtonClearsTheRestOfItsGroup) {
  std::vector<FakeButton> views(3);
  std::vector<std::unique_ptr<SkinButtonModel>> group;
  for (FakeButton& v : views) group.push_back(std::make_unique<SkinButtonModel>(v, CheckMode::kRadio));
  int clears = 0;
  for (std::size_t i = 0; i < group.size(); ++i) {
    // What the group message does: every other member of the group gets it.
    views[i].clearOthers = [&, i] {
      ++clears;
      for (std::size_t j = 0; j < group.size(); ++j) {
        if (j != i) group[j]->OnGroupClear();
      }
    };
  }

  const auto checks = [&] {
    return std::vector<bool>{group[0]->GetCheck(), group[1]->GetCheck(), group[2]->GetCheck()};
  };
  group[0]->OnLeftButtonDown();
  group[0]->OnLeftButtonUp(true);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
  group[2]->OnKeyDown(kSpace);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
  // Clearing a check tells nobody.
  group[2]->SetCheck(false);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(clears, 2);
  // The look of a checked button is the down face.
  group[1]->SetLook(MakeSkinLook({true, true, false, false, false, false}, 0, 0, 0));
  group[1]->SetCheck(true);
  EXPECT_EQ(group[1]->PlanDraw({0, 0, 10, 10}, {}).face, SkinFace::kDown);
}

TEST(SkinButton, BlinkingHidesAndRestoresTheCaption) {
  FakeButton view;
  view.caption = "GS";
  SkinButtonModel button(view, CheckMode::kPush);

  button.SetBlink(true);
  EXPECT_EQ(view.startedTimers, (std::vector<std::pair<int, int>>{{kBlinkTimerId, 500}}));
  EXPECT_EQ(view.caption, "GS");  // the first tick hides it
  for (int i = 0; i < 3; ++i) button.OnTimer(kBlinkTimerId);
  button.OnTimer(kFlashTimerId);  // not this button's timer
  EXPECT_EQ(view.captions, (std::vector<std::string>{"", "GS", ""}));

  // Stopping while the caption is hidden brings it back.
  button.SetBlink(false);
  EXPECT_EQ(view.caption, "GS");
  EXPECT_EQ(view.stoppedTimers, (std::vector<int>{kBlinkTimerId}));
  EXPECT_FALSE(button.Blinking());
  // Ticks already under way when blinking stopped change nothing.
  const std::size_t captionsSet = view.captions.size();
  button.OnTimer(kBlinkTimerId);
  button.OnTimer(kBlinkTimerId);
  EXPECT_EQ(view.caption, "GS");
  EXPECT_EQ(view.captions.size(), captionsSet);
  // Stopping again does nothing.
  button.SetBlink(false);
  EXPECT_EQ(view.stoppedTimers.size(), 1u);
}

TEST(SkinButton, RestartingBlinkKeepsTheSavedCaption) {
  FakeButton view;
  view.caption = "GS";
  SkinButtonModel button(view, CheckMode::kPush);
  button.SetBlink(true);
  button.OnTimer(kBlinkTimerId);
  ASSERT_EQ(view.caption, "");
  // Started again while hidden: the saved caption is put back first and saved again,
  // not the blank one.
  button.SetBlink(true);
  EXPECT_EQ(view.caption, "GS");
  EXPECT_EQ(view.startedTimers.size(), 2u);
  button.OnTimer(kBlinkTimerId);
  button.OnTimer(kBlinkTimerId);
  EXPECT_EQ(view.caption, "GS");
  button.SetBlink(false);
  EXPECT_EQ(view.caption, "GS");
}

TEST(SkinButton, BlinkingAnEmptyCaptionShowsNothingNew) {
  FakeButton view;
  SkinButtonModel button(view, CheckMode::kPush);
  button.SetBlink(true);
  button.OnTimer(kBlinkTimerId);
  button.OnTimer(kBlinkTimerId);
  button.SetBlink(false);
  for (const std::string& c : view.captions) EXPECT_EQ(c, "");
}

}  // namespace
