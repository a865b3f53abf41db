// The game window's boss key, notification-area icon, taskbar flashing, auto-start switch
// and cache clearing.

#include <windows.h>

#include "app/desktop_shortcut.h"
#include "app/startup.h"
#include "app/text.h"
#include "app/tray_icon.h"
#include "framework/message_box.h"
#include "gamewindow/auto_start.h"
#include "gamewindow/game_dialog.h"
#include "gamewindow/url_cache.h"
#include "packed/field_text.h"
#include "ui_ids.h"

namespace {

constexpr UINT kBossKey = VK_HOME;
// OK and Cancel, Cancel the default, in front of everything.
constexpr UINT kConfirmationStyle = MB_OKCANCEL | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_TASKMODAL;

// The folder whose config.ini holds the auto-start switch.
std::wstring AutoStartFolderOfThisProgram() {
  return AutoStartFolder(OwnProgramPath().value_or(L""), DesktopFolder().value_or(L""));
}

}  // namespace

void CGameDialog::SetTrayHandlers() {
  SetMessageHandler(WM_HOTKEY, [this](WPARAM id, LPARAM lParam) {
    if (static_cast<int>(id) != kBossKeyHotkeyId) return CallDefault(WM_HOTKEY, id, lParam);
    CarryOut(m_tray.OnBossKey());
    return LRESULT{0};
  });
  SetMessageHandler(kTrayCallbackMessage, [this](WPARAM iconId, LPARAM mouseEvent) {
    CarryOut(m_tray.OnTrayIcon(static_cast<int>(iconId), static_cast<unsigned>(mouseEvent)));
    return LRESULT{0};
  });
  SetMessageHandler(WM_SYSCOMMAND, [this](WPARAM command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_RESTORE) {
      m_tray.OnRestore();
      KillTimer(hwnd(), kFlashTimerId);
      FlashWindow(hwnd(), FALSE);
    }
    return CallDefault(WM_SYSCOMMAND, command, lParam);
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

void CGameDialog::RegisterBossKey() {
  // Not checked: when another program holds Home, the button and the icon still work.
  RegisterHotKey(hwnd(), kBossKeyHotkeyId, 0, kBossKey);
}

void CGameDialog::HideToTray() {
  CarryOut(m_tray.HideToTray());
}

void CGameDialog::CarryOut(TrayAction action) {
  switch (action) {
    case TrayAction::kAddIconAndHide:
      // Adding again while the icon is there changes nothing.
      if (AddTrayIcon(hwnd(), m_config.GetSettings())) m_trayIconAdded = true;
      ShowWindow(hwnd(), SW_HIDE);
      break;
    case TrayAction::kShowWindow: ShowWindow(hwnd(), SW_SHOW); break;
    case TrayAction::kHideWindow: ShowWindow(hwnd(), SW_HIDE); break;
    case TrayAction::kShowMenu: ShowTrayMenu(); break;
    case TrayAction::kNone: break;
  }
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
  if (m_tray.OnFlashRequest(IsIconic(hwnd()) != FALSE, GetForegroundWindow() != hwnd())) {
    SetTimer(hwnd(), kFlashTimerId, kFlashPeriodMs, nullptr);
  }
}

void CGameDialog::ReadAutoStart() {
  // The file ToggleAutoStart writes, whatever the current directory is (at logon it is
  // wherever the system started the program).
  m_autoStart = ReadAutoStartSwitch(AutoStartFolderOfThisProgram());
}

void CGameDialog::ToggleAutoStart() {
  m_autoStart = !m_autoStart;
  WriteAutoStartSwitch(m_autoStart, OwnProgramPath().value_or(L""), AutoStartFolderOfThisProgram());
}

void CGameDialog::ConfirmClearCache() {
  const LauncherSettings& settings = m_config.GetSettings();
  if (ShowMessageBox(hwnd(), FieldText(settings.clearFlashMsg), FieldText(settings.clearFlashTitle),
                     kConfirmationStyle) == IDOK) {
    ClearUrlCache();
  }
}
