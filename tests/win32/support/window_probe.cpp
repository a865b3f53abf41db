/*
 * Reads the client's windows from another process: their text, class, screen rectangle and whether
 * a tray icon exists, plus a dialog's caption, owner and child controls, which MessageBoxSeen
 * splits into message texts and button ids.
 */
#include "window_probe.h"

// After windows.h, which it builds on.
#include <shellapi.h>

#include "core/ui_ids.h"

namespace {

// Buttons are recognized only by their class name, compared without regard to case.
bool IsButton(const Control& control) {
  return _wcsicmp(control.className.c_str(), L"Button") == 0;
}

}  // namespace

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR ignored = 0;
  // SMTO_ABORTIFHUNG and the timeout keep a hung window from blocking the test; the zero-filled
  // buffer gives an empty string then, and longer texts are cut at 511 characters.
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

Rect RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

bool HasTrayIcon(HWND owner) {
  NOTIFYICONDATAW icon{};
  // NIM_MODIFY with no flags changes nothing but succeeds only when an icon with this owner and
  // kTrayIconId exists, so it serves as a check without touching the icon.
  icon.cbSize = NOTIFYICONDATAW_V2_SIZE;
  icon.hWnd = owner;
  icon.uID = kTrayIconId;
  return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
}

std::vector<std::wstring> MessageBoxSeen::Texts() const {
  std::vector<std::wstring> texts;
  for (const Control& control : controls) {
    if (!IsButton(control) && !control.text.empty()) texts.push_back(control.text);
  }
  return texts;
}

std::vector<int> MessageBoxSeen::Buttons() const {
  std::vector<int> ids;
  for (const Control& control : controls) {
    if (IsButton(control)) ids.push_back(control.id);
  }
  return ids;
}

// Only IDOK and IDCANCEL count; buttons with other ids, such as IDYES, do not make a box a message
// box.
bool MessageBoxSeen::IsMessageBox() const {
  for (const Control& control : controls) {
    if (IsButton(control) && (control.id == IDOK || control.id == IDCANCEL)) return true;
  }
  return false;
}

MessageBoxSeen ReadMessageBox(HWND box) {
  // hasOwner comes from GW_OWNER; the controls are filled in by the callback below.
  MessageBoxSeen seen{TextOf(box), GetWindow(box, GW_OWNER) != nullptr, {}};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM param) -> BOOL {
        // The capture-less lambda converts to the plain callback type, receiving the
        // MessageBoxSeen through LPARAM; returning TRUE continues over every child.
        reinterpret_cast<MessageBoxSeen*>(param)->controls.push_back(
            {ClassOf(child), GetDlgCtrlID(child), TextOf(child)});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  return seen;
}
