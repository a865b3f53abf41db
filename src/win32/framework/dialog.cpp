#include "win32/framework/dialog.h"

#include "win32/framework/control_host.h"
#include "win32/framework/message_loop.h"

Dialog::Dialog(int templateId, Window* owner) : templateId_(templateId), owner_(owner) {}

INT_PTR Dialog::DoModal() {
  if (hwnd() != nullptr) return -1;
  result_ = -1;
  modalRunning_ = true;
  if (!CreateFromTemplate()) {
    modalRunning_ = false;
    return -1;
  }
  HWND owner = owner_ != nullptr ? owner_->hwnd() : nullptr;
  // EnableWindow answers whether the window was disabled before; only re-enable it then.
  const bool ownerWasEnabled = owner != nullptr && !EnableWindow(owner, FALSE);

  // The dialog may have ended itself in OnInitDialog. A dialog that keeps itself hidden
  // (it refuses the show in WM_WINDOWPOSCHANGING) stays hidden.
  if (modalRunning_ && !IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_SHOWNORMAL);
  MSG message{};
  // Ends also when the window goes some other way (destroyed with its owner).
  while (modalRunning_ && hwnd() != nullptr) {
    if (!ProcessNextMessage(message)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      result_ = -1;
      break;
    }
  }
  modalRunning_ = false;

  // Re-enabled before the dialog goes, so that the owner is activated again.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (HWND window = hwnd()) DestroyWindow(window);
  return result_;
}

bool Dialog::CreateModeless() {
  if (hwnd() != nullptr) return false;
  return CreateFromTemplate();
}

void Dialog::EndDialog(INT_PTR result) {
  result_ = result;
  if (modalRunning_) {
    modalRunning_ = false;
    // Wakes the loop should it be waiting: the call may come from a message that was sent
    // rather than posted, which GetMessage handles without returning.
    if (hwnd() != nullptr) PostMessageW(hwnd(), WM_NULL, 0, 0);
  } else if (hwnd() != nullptr) {
    ShowWindow(hwnd(), SW_HIDE);
  }
}

bool Dialog::OnInitDialog() {
  return true;
}

void Dialog::OnOK() {
  EndDialog(IDOK);
}

void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

bool Dialog::PreTranslateMessage(MSG& message) {
  const UINT id = message.message;
  const bool input = (id >= WM_KEYFIRST && id <= WM_KEYLAST) || (id >= WM_MOUSEFIRST && id <= WM_MOUSELAST);
  if (!input) return false;
  // A page inside a hosted control keeps its own keys (tab, copy and paste) before the
  // dialog's keyboard handling takes them.
  if (ControlHost::OfferKeyToHostedControl(message)) return true;
  return IsDialogMessageW(hwnd(), &message);
}

bool Dialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (Window::OnCommand(wParam, lParam)) return true;
  if (HIWORD(wParam) > 1) return false;
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: OnCancel(); return true;
  }
  return false;
}

bool Dialog::CreateFromTemplate() {
  HWND owner = owner_ != nullptr ? owner_->hwnd() : nullptr;
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, DialogProc,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
  // Everything after WM_INITDIALOG reaches the object through its subclass first; what
  // comes here then has had its processing, or is left to the dialog's default.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<Dialog*>(lParam);
  dialog->Attach(window);
  return dialog->OnInitDialog() ? TRUE : FALSE;
}
