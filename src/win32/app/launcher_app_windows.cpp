// The application object between the windows: page script's calls and the GS window.

#include "app/launcher_app.h"

// Page calls are dropped unless the game window exists and has a handle.
void LauncherApp::OnJsCallClient(ScriptArguments arguments) {
  if (m_pGameDlg && m_pGameDlg->hwnd() != nullptr) m_pGameDlg->OnJsCallClient(arguments);
}

void LauncherApp::OnGetGsName(ScriptArguments arguments) {
  if (m_pGSDlg && m_pGSDlg->hwnd() != nullptr) m_pGSDlg->SetGsName(arguments);
}

void LauncherApp::OnGetNewMsg(ScriptArguments arguments) {
  if (m_pGSDlg && m_pGSDlg->hwnd() != nullptr) m_pGSDlg->OnNewGsMessage(arguments);
}

// Needs a live game window. The GS window is made on first use and reused after. Each call places
// it over the game window, and a server number of 0 or less shows it without navigating.
void LauncherApp::OpenGsWindow(int serverNumber) {
  if (!m_pGameDlg || m_pGameDlg->hwnd() == nullptr) return;
  if (!m_pGSDlg) {
    m_pGSDlg = std::make_unique<CGSSystem>(m_config, static_cast<ScriptCallTargets&>(*this), GetMainWindow(), [this] {
      return m_pGameDlg && m_pGameDlg->hwnd() != nullptr ? m_pGameDlg.get() : nullptr;
    });
    m_pGSDlg->CreateModeless();
  }
  // If creation left no window, nothing is shown.
  if (m_pGSDlg->hwnd() == nullptr) return;
  RECT game{};
  GetWindowRect(m_pGameDlg->hwnd(), &game);
  m_pGSDlg->PlaceOver(game);
  if (serverNumber > 0) m_pGSDlg->NavigateGsPage(serverNumber);
  ShowWindow(m_pGSDlg->hwnd(), SW_SHOW);
}

void LauncherApp::HideGsWindow() {
  if (m_pGSDlg && m_pGSDlg->hwnd() != nullptr) ShowWindow(m_pGSDlg->hwnd(), SW_HIDE);
}
