#include "win32/framework/window.h"

#include <utility>

namespace {

// The window property through which the object is found from the window.
constexpr wchar_t kObjectProperty[] = L"cg.window.object";

}  // namespace

Window::~Window() {
  // Detach first: the window's last messages must not reach a half-destroyed object.
  if (HWND window = hwnd_) {
    Detach();
    DestroyWindow(window);
  }
}

Window* Window::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  return static_cast<Window*>(GetPropW(window, kObjectProperty));
}

bool Window::PreTranslateMessage(MSG&) {
  return false;
}

bool Window::RouteControlEvent(int controlId, DISPID dispatchId, DISPPARAMS& parameters) {
  return controlEvents_.Route(controlId, dispatchId, parameters);
}

void Window::SetMessageHandler(UINT message, MessageHandler handler) {
  messageHandlers_[message] = std::move(handler);
}

void Window::SetCommandHandler(int id, CommandHandler handler) {
  commandHandlers_[id] = std::move(handler);
}

void Window::SetControlEventHandler(int controlId, DISPID dispatchId, ControlEventTable::Handler handler) {
  controlEvents_.Set(controlId, dispatchId, std::move(handler));
}

LRESULT Window::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(ownProcedure_, hwnd_, message, wParam, lParam);
}

// The window's procedure is replaced by ours, and kept for the default processing. This is
// user32's own subclassing: the common controls' version would load their DLL before the
// first window, which costs the launcher's start about 10 ms under Wine.
void Window::Attach(HWND window) {
  hwnd_ = window;
  SetPropW(window, kObjectProperty, this);
  ownProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProc)));
}

void Window::Detach() {
  // The window's own procedure goes back unless another subclass was laid over ours since.
  if (GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Window::SubclassProc)) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure_));
  }
  RemovePropW(hwnd_, kObjectProperty);
  hwnd_ = nullptr;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto found = messageHandlers_.find(message); found != messageHandlers_.end()) {
    return found->second(wParam, lParam);
  }
  if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  if (message == WM_DRAWITEM) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // A menu item's hwndItem is a menu, not a window.
    Window* control = item.CtlType == ODT_MENU ? nullptr : FromHandle(item.hwndItem);
    if (control != nullptr && control->DrawItem(item)) return TRUE;
  }
  return CallDefault(message, wParam, lParam);
}

bool Window::OnCommand(WPARAM wParam, LPARAM) {
  // Menus send code 0, accelerators 1, and a button's click is BN_CLICKED, also 0.
  if (HIWORD(wParam) > 1) return false;
  const auto found = commandHandlers_.find(LOWORD(wParam));
  if (found == commandHandlers_.end()) return false;
  found->second();
  return true;
}

bool Window::DrawItem(const DRAWITEMSTRUCT&) {
  return false;
}

LRESULT CALLBACK Window::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = FromHandle(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: the object lets go of it.
    const WNDPROC own = self->ownProcedure_;
    self->Detach();
    return CallWindowProcW(own, window, message, wParam, lParam);
  }
  return self->WindowProc(message, wParam, lParam);
}
