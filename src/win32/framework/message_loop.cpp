#include "win32/framework/message_loop.h"

#include "win32/framework/window.h"

namespace {

// The window a message goes to next when `window` does not handle it: a child's parent,
// a top-level window's owner.
HWND NextWindowUp(HWND window) {
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) return GetAncestor(window, GA_PARENT);
  return GetWindow(window, GW_OWNER);
}

}  // namespace

bool PreTranslateThroughWindows(MSG& message) {
  for (HWND window = message.hwnd; window != nullptr; window = NextWindowUp(window)) {
    Window* object = Window::FromHandle(window);
    if (object != nullptr && object->PreTranslateMessage(message)) return true;
  }
  return false;
}

bool ProcessNextMessage(MSG& message) {
  // GetMessage gives -1 only for an invalid window filter, which is never passed here.
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  if (!PreTranslateThroughWindows(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}
