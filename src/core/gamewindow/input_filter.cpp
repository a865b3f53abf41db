/*
 * Decides, for each input event, what the game window does with it. Key releases reset the
 * function-key throttle, so a held key is paced while a fresh press always goes through.
 */
#include "core/gamewindow/input_filter.h"

InputDecision GameInputFilter::Filter(const InputEvent& event, const InputState& state) {
  switch (event.kind) {
    case InputKind::kKeyDown:
    case InputKind::kSystemKeyDown: return OnKeyDown(event, state);
    case InputKind::kKeyUp:
    case InputKind::kSystemKeyUp: throttle_.OnKeyRelease(); break;
    case InputKind::kRightButtonDown:
    case InputKind::kRightButtonUp: {
      // Right-button events at a negative y are swallowed instead of being sent to the page.
      if (event.screenPoint.y < 0) return {InputAction::kSwallow};
      const bool down = event.kind == InputKind::kRightButtonDown;
      return {down ? InputAction::kSendRightButtonDown : InputAction::kSendRightButtonUp};
    }
    case InputKind::kLeftDoubleClick: {
      if (state.fullScreen) break;
      const int y = event.screenPoint.y;
      // The bounds are strict: with normalTop 0 and a band 30 high, only y values 1 to 29 toggle
      // between maximised and normal.
      if (state.normalTop < y && y < state.normalTop + state.bandHeight) {
        return {state.maximized ? InputAction::kRestoreNormal : InputAction::kMaximize};
      }
      break;
    }
    case InputKind::kOther: break;
  }
  return {InputAction::kDialogKeys};
}

InputDecision GameInputFilter::OnKeyDown(const InputEvent& event, const InputState& state) {
  // Enter and Escape always skip the dialog's own key handling.
  if (event.key == kKeyEnter || event.key == kKeyEscape) return {InputAction::kDispatchOnly};
  if (event.key < kKeyF1 || event.key > kKeyF12) return {InputAction::kDialogKeys};
  // F8 is checked before the forwarding switch, so it is never sent to the page.
  if (event.key == kKeyF8) return {InputAction::kToggleFullScreen};
  if (!state.forwardFunctionKeys) return {InputAction::kDispatchOnly};
  // A repeat within 200 ms of the last forwarded press is not sent to the page and goes to the
  // dialog's key handling instead.
  if (!throttle_.OnPress(event.tick)) return {InputAction::kDialogKeys};
  return {InputAction::kSendFunctionKey, event.key - kKeyF1};
}
