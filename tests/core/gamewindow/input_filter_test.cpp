/*
 * Checks GameInputFilter, which maps one input event and the current window state to an
 * InputDecision: dispatch only, dialog keys, swallow, a placement action, or a page send carrying
 * a function-key index. The filter keeps state between calls, as the throttle test shows: a
 * forwarded function key holds back later ones within 200 ms until a key release comes in between.
 */
#include "core/gamewindow/input_filter.h"

#include <gtest/gtest.h>

#include "core/key_codes.h"

namespace {

// Key events carry no position; the tick defaults to 0.
InputEvent Key(InputKind kind, int key, std::uint32_t tick = 0) {
  return {kind, key, {}, tick};
}

InputEvent Mouse(InputKind kind, int x, int y) {
  return {kind, 0, {x, y}, 0};
}

// One table row: a label for failure output, the event, the window state it is judged against and
// the decision expected.
struct FilterCase {
  const char* what;
  InputEvent event;
  InputState state;
  InputDecision expected;
};

TEST(GameInputFilter, Decisions) {
  InputState forwarding;
  forwarding.forwardFunctionKeys = true;
  InputState framed;  // normal window whose band spans screen rows 101 .. 126
  framed.normalTop = 100;
  framed.bandHeight = 27;
  // The maximised and full-screen states copy the framed band, so only their flag differs.
  InputState maximized = framed;
  maximized.maximized = true;
  InputState fullScreen = framed;
  fullScreen.fullScreen = true;

  // Enter, Escape and Alt+Enter only dispatch. F8 toggles full screen even while forwarding.
  // Forwarded function keys are sent as their index from F1, so F12 is 11 and the system key
  // Alt+F4 is 3. F13, letters and key releases go to dialog keys. Right button events are sent
  // unless above the screen. Double clicks act only inside the band and never in full screen.
  const FilterCase cases[] = {
      {"Enter", Key(InputKind::kKeyDown, kKeyEnter), {}, {InputAction::kDispatchOnly}},
      {"Escape", Key(InputKind::kKeyDown, kKeyEscape), {}, {InputAction::kDispatchOnly}},
      {"Alt+Enter", Key(InputKind::kSystemKeyDown, kKeyEnter), {}, {InputAction::kDispatchOnly}},
      {"F8", Key(InputKind::kKeyDown, kKeyF8), {}, {InputAction::kToggleFullScreen}},
      {"F8 forwarding", Key(InputKind::kKeyDown, kKeyF8, 5000), forwarding, {InputAction::kToggleFullScreen}},
      {"F5 not forwarding", Key(InputKind::kKeyDown, 0x74), {}, {InputAction::kDispatchOnly}},
      {"F1 forwarding", Key(InputKind::kKeyDown, kKeyF1, 5000), forwarding, {InputAction::kSendFunctionKey, 0}},
      {"F12 forwarding", Key(InputKind::kKeyDown, kKeyF12, 5000), forwarding, {InputAction::kSendFunctionKey, 11}},
      {"Alt+F4 forwarding", Key(InputKind::kSystemKeyDown, 0x73, 5000), forwarding, {InputAction::kSendFunctionKey, 3}},
      {"F13", Key(InputKind::kKeyDown, 0x7C, 5000), forwarding, {InputAction::kDialogKeys}},
      {"letter", Key(InputKind::kKeyDown, 'A'), forwarding, {InputAction::kDialogKeys}},
      {"key up", Key(InputKind::kKeyUp, kKeyF1), forwarding, {InputAction::kDialogKeys}},
      {"right down", Mouse(InputKind::kRightButtonDown, 5, 0), {}, {InputAction::kSendRightButtonDown}},
      {"right up", Mouse(InputKind::kRightButtonUp, 5, 7), {}, {InputAction::kSendRightButtonUp}},
      {"right above the screen", Mouse(InputKind::kRightButtonUp, 5, -1), {}, {InputAction::kSwallow}},
      {"double click in band", Mouse(InputKind::kLeftDoubleClick, 50, 101), framed, {InputAction::kMaximize}},
      {"double click in band maximized",
       Mouse(InputKind::kLeftDoubleClick, 50, 126),
       maximized,
       {InputAction::kRestoreNormal}},
      {"double click on band's top line",
       Mouse(InputKind::kLeftDoubleClick, 50, 100),
       framed,
       {InputAction::kDialogKeys}},
      {"double click below band", Mouse(InputKind::kLeftDoubleClick, 50, 127), framed, {InputAction::kDialogKeys}},
      {"double click full screen", Mouse(InputKind::kLeftDoubleClick, 50, 110), fullScreen, {InputAction::kDialogKeys}},
      {"other", Mouse(InputKind::kOther, 0, 0), forwarding, {InputAction::kDialogKeys}},
  };
  // A new filter for each case, so throttle state from one row cannot hold back the next.
  for (const FilterCase& c : cases) {
    GameInputFilter filter;
    EXPECT_EQ(filter.Filter(c.event, c.state), c.expected) << c.what;
  }
}

// Tick trace: 1000 is sent; 1030 is 30 after it and held; 1201 is 201 after the last sent key and
// goes through, so the held press at 1030 did not restart the wait; Alt+F4 at 1250 is 49 after
// 1201 and held; the release at 1260 ends the wait, so the press at 1270 is sent though only 69
// after 1201.
TEST(GameInputFilter, HeldFunctionKeyIsThrottledUntilARelease) {
  InputState forwarding;
  forwarding.forwardFunctionKeys = true;
  GameInputFilter filter;
  const InputDecision sent{InputAction::kSendFunctionKey, 4};
  const InputDecision held{InputAction::kDialogKeys};
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1000), forwarding), sent);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1030), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1201), forwarding), sent);
  // Alt+F4 within 200 ms of the last forwarded key takes the dialog's own way.
  EXPECT_EQ(filter.Filter(Key(InputKind::kSystemKeyDown, 0x73, 1250), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyUp, 0x74, 1260), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1270), forwarding), sent);
}

}  // namespace
