#pragma once

#include <cstdint>

#include "core/gamewindow/function_key_throttle.h"
#include "core/key_codes.h"
#include "core/launcher/geometry.h"

// The kinds of input the game window's filter looks at; a key press with Alt held (or
// F10) is a system key.
enum class InputKind {
  kKeyDown,
  kSystemKeyDown,
  kKeyUp,
  kSystemKeyUp,
  kRightButtonDown,
  kRightButtonUp,
  kLeftDoubleClick,
  kOther,
};

struct InputEvent {
  InputKind kind = InputKind::kOther;
  int key = 0;             // key events: the key's code
  Point screenPoint;       // mouse events: where, in screen coordinates
  std::uint32_t tick = 0;  // the system's millisecond tick count when it happened
};

// What the game window is at the moment of the event.
struct InputState {
  bool forwardFunctionKeys = false;
  bool fullScreen = false;
  bool maximized = false;
  int normalTop = 0;   // top of the window's normal rectangle, screen coordinates
  int bandHeight = 0;  // height of the title band
};

enum class InputAction {
  // Dispatched to its window as usual, but the dialog's own key handling never sees it.
  kDispatchOnly,
  // The dialog's key handling as for any dialog, then dispatch.
  kDialogKeys,
  // Every other action consumes the event.
  kToggleFullScreen,
  kSendFunctionKey,      // page call 6 with `functionKeyIndex`
  kSendRightButtonDown,  // page call 2 with the event's point
  kSendRightButtonUp,    // page call 3
  kSwallow,
  kRestoreNormal,
  kMaximize,
};

struct InputDecision {
  InputAction action = InputAction::kDialogKeys;
  int functionKeyIndex = 0;  // 0 for F1 up to 11 for F12
  friend bool operator==(const InputDecision&, const InputDecision&) = default;
};

// Decides which keys and clicks of the game window and its children the page sees: Enter
// and Escape never end the window, F8 toggles full screen, other function keys go to the
// page when it asked for them (throttled), right clicks become page calls and never open
// a context menu, and a double click in the title band maximises or restores.
class GameInputFilter {
 public:
  InputDecision Filter(const InputEvent& event, const InputState& state);

 private:
  InputDecision OnKeyDown(const InputEvent& event, const InputState& state);

  FunctionKeyThrottle throttle_;
};
