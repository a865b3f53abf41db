// The game window's boss key, notification-area icon, taskbar flashing, auto-start switch
// and cache clearing.

#include <windows.h>

#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "win32/app/desktop_shortcut.h"
#include "win32/common/process.h"
#include "win32/common/text.h"
#include "win32/common/tray_icon.h"
#include "win32/gamewindow/auto_start.h"
#include "win32/gamewindow/game_dialog.h"
#include "win32/gamewindow/url_cache.h"

void CGameDialog::SetTrayHandlers() {
  SetMessageHandler(WM_HOTKEY, [this](WPARAM id, LPARAM lParam) {
    if (static_cast<int>(id) != kBossKeyHotkeyId) return CallDefault(WM_HOTKEY, id, lParam);
    m_model.OnBossKey();
    return LRESULT{0};
  });
  SetMessageHandler(kTrayCallbackMessage, [this](WPARAM iconId, LPARAM mouseMessage) {
    m_model.OnTrayIcon(static_cast<int>(iconId), TrayEventOf(mouseMessage));
    return LRESULT{0};
  });
  SetMessageHandler(WM_SYSCOMMAND, [this](WPARAM command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_RESTORE) m_model.OnRestored();
    return CallDefault(WM_SYSCOMMAND, command, lParam);
  });
  // A taskbar click or Alt+Tab makes the window active: the player is looking again.
  SetMessageHandler(WM_ACTIVATE, [this](WPARAM state, LPARAM lParam) {
    if (LOWORD(state) != WA_INACTIVE) m_model.OnActivated();
    return CallDefault(WM_ACTIVATE, state, lParam);
  });
  SetMessageHandler(WM_TIMER, [this](WPARAM id, LPARAM lParam) {
    if (id != static_cast<WPARAM>(kFlashTimerId)) return CallDefault(WM_TIMER, id, lParam);
    FlashWindow(hwnd(), TRUE);
    return LRESULT{0};
  });
  // The icon would otherwise stay in the notification area after the program has ended.
  SetMessageHandler(WM_DESTROY, [this](WPARAM wParam, LPARAM lParam) {
    if (m_trayIconAdded) RemoveTrayIcon(hwnd());
    m_trayIconAdded = false;
    return CallDefault(WM_DESTROY, wParam, lParam);
  });
}

void CGameDialog::ShowGameWindow() {
  ShowWindow(hwnd(), SW_SHOW);
}

void CGameDialog::HideGameWindow() {
  ShowWindow(hwnd(), SW_HIDE);
}

void CGameDialog::MinimizeGameWindow() {
  ShowWindow(hwnd(), SW_MINIMIZE);
}

bool CGameDialog::Minimized() const {
  return IsIconic(hwnd()) != FALSE;
}

bool CGameDialog::InFront() const {
  return GetForegroundWindow() == hwnd();
}

void CGameDialog::AddTrayIcon() {
  // Adding again while the icon is there changes nothing.
  if (::AddTrayIcon(hwnd(), m_config.GetSettings())) m_trayIconAdded = true;
}

void CGameDialog::ShowTrayMenu() {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  const std::wstring text = ToWide(FieldText(m_config.GetSettings().notifyCloseTitle), CodePage::kUtf8);
  AppendMenuW(menu, MF_STRING, kTrayExitCommand, text.c_str());
  POINT cursor{};
  GetCursorPos(&cursor);
  // The menu closes when the player clicks elsewhere only if its owner is in front.
  SetForegroundWindow(hwnd());
  // The entry arrives as the cancel command: the close confirmation.
  TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, hwnd(), nullptr);
  DestroyMenu(menu);
}

void CGameDialog::StartFlashing() {
  SetTimer(hwnd(), kFlashTimerId, kFlashPeriodMs, nullptr);
}

void CGameDialog::StopFlashing() {
  KillTimer(hwnd(), kFlashTimerId);
  FlashWindow(hwnd(), FALSE);
}

bool CGameDialog::ReadAutoStart() {
  // The file WriteAutoStart writes, whatever the current directory is (at logon it is
  // wherever the system started the program).
  return ReadAutoStartSwitch(OwnProgramPath().value_or(L""), DesktopFolder().value_or(L""));
}

void CGameDialog::WriteAutoStart(bool on) {
  WriteAutoStartSwitch(on, OwnProgramPath().value_or(L""), DesktopFolder().value_or(L""));
}

void CGameDialog::ClearCache() {
  ClearUrlCache();
}
