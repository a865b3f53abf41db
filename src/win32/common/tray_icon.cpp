/*
 * Builds the notification-area record for the client's icon and adds or removes the icon with
 * Shell_NotifyIconW. FillTrayIcon fills a file-level record that outlives the call, and
 * TrayEventOf maps the mouse message from the callback's lParam to a TrayPointerEvent.
 */
#include "win32/common/tray_icon.h"

#include <cstddef>
#include <string>

#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "resource_ids.h"
#include "win32/common/text.h"

namespace {

NOTIFYICONDATAW s_trayIcon;

// The record up to and including the balloon flags: what every shell since the first
// balloon tips reads.
constexpr DWORD kTrayRecordSize = NOTIFYICONDATAW_V2_SIZE;
#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit builds this pins the record size, so a change in the header's layout stops the build.
static_assert(kTrayRecordSize == 936);
#endif

}  // namespace

NOTIFYICONDATAW& FillTrayIcon(HWND owner, const LauncherSettings& settings) {
  // Zeroing first leaves szTip terminated, since at most room units are copied into it.
  s_trayIcon = {};
  s_trayIcon.cbSize = kTrayRecordSize;
  s_trayIcon.hWnd = owner;
  s_trayIcon.uID = kTrayIconId;
  s_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  s_trayIcon.uCallbackMessage = kTrayCallbackMessage;
  s_trayIcon.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CLIENT));
  const std::wstring tip = ToWide(FieldText(settings.notityTitle), CodePage::kUtf8);
  constexpr std::size_t room = std::size(s_trayIcon.szTip) - 1;
  // Longer titles are cut to room units; szTip holds 128 units, so room is 127.
  std::size_t length = tip.size() < room ? tip.size() : room;
  // Never end on the first half of a surrogate pair.
  if (length == room && length > 0 && IS_HIGH_SURROGATE(tip[length - 1])) --length;
  tip.copy(s_trayIcon.szTip, length);
  return s_trayIcon;
}

bool AddTrayIcon(HWND owner, const LauncherSettings& settings) {
  return Shell_NotifyIconW(NIM_ADD, &FillTrayIcon(owner, settings)) != FALSE;
}

void RemoveTrayIcon(HWND owner) {
  NOTIFYICONDATAW icon{};
  icon.cbSize = kTrayRecordSize;
  icon.hWnd = owner;
  // Deletion matches the icon by window and id only, so the rest of the record stays zero.
  icon.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &icon);
}

TrayPointerEvent TrayEventOf(LPARAM mouseMessage) {
  switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONUP: return TrayPointerEvent::kLeftUp;
    case WM_LBUTTONDBLCLK: return TrayPointerEvent::kLeftDoubleClick;
    case WM_RBUTTONUP: return TrayPointerEvent::kRightUp;
    default: return TrayPointerEvent::kOther;
  }
}
