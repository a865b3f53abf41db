/*
 * Creates a child window of a private class that uses the default window procedure, attaches it,
 * and places a ControlSite holding the control inside it. Size changes refit the control to the
 * window. WM_DESTROY, or else the destructor, closes the control before the window is gone.
 * OfferKeyToHostedControl walks up from a message's window to the nearest host and hands keyboard
 * messages to that host's control.
 */
#include "win32/framework/control_host.h"

#include "win32/framework/control_site.h"

namespace {

constexpr wchar_t kHostClassName[] = L"CgControlHost";

bool RegisterHostClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The class is registered once per process; a later call finds it and succeeds without
  // registering again.
  if (GetClassInfoExW(instance, kHostClassName, &windowClass)) return true;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kHostClassName;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

ControlHost::~ControlHost() {
  DestroyControl();
}

bool ControlHost::CreateControl(REFCLSID classId, REFIID eventsId, const wchar_t* windowName, DWORD style,
                                const RECT& rect, Window& parent, int id) {
  // Returns false when this object already has a window, when the parent has none, or when the
  // class cannot be registered.
  if (hwnd() != nullptr || parent.hwnd() == nullptr || !RegisterHostClass()) return false;
  // The control draws all of the window; its own windows are children that must not be
  // painted over.
  const DWORD hostStyle = style | WS_CHILD | WS_CLIPCHILDREN;
  HWND window = CreateWindowExW(0, kHostClassName, windowName != nullptr ? windowName : L"", hostStyle, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, parent.hwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return false;
  Attach(window);
  SetMessageHandler(WM_SIZE, [this](WPARAM wParam, LPARAM lParam) {
    if (site_ != nullptr) site_->FitToHost();
    return CallDefault(WM_SIZE, wParam, lParam);
  });
  // The control's windows are still there when the host gets this: deactivating then is clean.
  SetMessageHandler(WM_DESTROY, [this](WPARAM wParam, LPARAM lParam) {
    DestroyControl();
    return CallDefault(WM_DESTROY, wParam, lParam);
  });

  site_ = ControlSite::Create(window, classId, eventsId, id);
  if (site_ == nullptr) {
    // Destroying the window runs the WM_DESTROY handler, which finds no site yet and leaves only
    // the window to go.
    DestroyWindow(window);
    return false;
  }
  return true;
}

IUnknown* ControlHost::GetControlUnknown() const {
  return site_ != nullptr ? site_->control() : nullptr;
}

bool ControlHost::OfferKeyToHostedControl(MSG& message) {
  for (HWND window = message.hwnd; window != nullptr; window = GetParent(window)) {
    if (auto* host = dynamic_cast<ControlHost*>(Window::FromHandle(window))) {
      return host->site_ != nullptr && host->site_->OfferKeyToControl(message);
    }
    // The walk stops at the first window without WS_CHILD, so only hosts inside the same top-level
    // window are found.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return false;
}

void ControlHost::DestroyControl() {
  if (site_ == nullptr) return;
  // site_ is cleared before Close, so a second call from WM_DESTROY and then the destructor finds
  // nothing left to close.
  ControlSite* site = site_;
  site_ = nullptr;
  site->Close();
  site->Release();
}
