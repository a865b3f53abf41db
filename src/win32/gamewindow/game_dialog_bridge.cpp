// The game window's side of the script bridge: the page's numbered commands, the calls on
// the page's ClientCallJs, the client identity and the input filter.

#include <windows.h>

#include "app/text.h"
#include "browser/dark_page_style.h"
#include "gamewindow/client_identity_win.h"
#include "gamewindow/game_dialog.h"
#include "gamewindow/page_call_text.h"
#include "gamewindow/server_info.h"
#include "gamewindow/window_placement.h"
#include "packed/field_text.h"
#include "ui_ids.h"

namespace {

constexpr DISPID kDocumentComplete = 259;

std::optional<InputKind> KindOf(UINT message) {
  switch (message) {
    case WM_KEYDOWN: return InputKind::kKeyDown;
    case WM_SYSKEYDOWN: return InputKind::kSystemKeyDown;
    case WM_KEYUP: return InputKind::kKeyUp;
    case WM_SYSKEYUP: return InputKind::kSystemKeyUp;
    case WM_RBUTTONDOWN: return InputKind::kRightButtonDown;
    case WM_RBUTTONUP: return InputKind::kRightButtonUp;
    case WM_LBUTTONDBLCLK: return InputKind::kLeftDoubleClick;
    default: return std::nullopt;
  }
}

}  // namespace

void CGameDialog::SetBridgeHandlers() {
  SetControlEventHandler(kGamePageControlId, kDocumentComplete, [this](DISPPARAMS&) {
    if (m_pWebBrowser) ApplyDarkPageStyle(*m_pWebBrowser);
  });
}

bool CGameDialog::PreTranslateMessage(MSG& message) {
  // Only input of this window and its children; owned windows such as the GS window
  // have their own.
  if (message.hwnd != hwnd() && IsChild(hwnd(), message.hwnd) == FALSE) return false;
  const std::optional<InputKind> kind = KindOf(message.message);
  if (!kind) return Dialog::PreTranslateMessage(message);

  InputEvent event;
  event.kind = *kind;
  event.key = static_cast<int>(message.wParam);
  event.screenPoint = {message.pt.x, message.pt.y};
  event.tick = GetTickCount();
  InputState state;
  state.forwardFunctionKeys = m_forwardFunctionKeys;
  if (m_frame) {
    state.fullScreen = m_frame->FullScreen();
    state.maximized = m_frame->Maximized();
    state.normalTop = WindowRect().top;
    state.bandHeight = m_frame->Edges().band.height;
  }
  const InputDecision decision = m_inputFilter.Filter(event, state);
  switch (decision.action) {
    case InputAction::kDispatchOnly: return false;
    case InputAction::kDialogKeys: return Dialog::PreTranslateMessage(message);
    case InputAction::kToggleFullScreen:
      if (m_frame) m_frame->ToggleFullScreen();
      break;
    case InputAction::kSendFunctionKey:
      CallPage(kPageCallFunctionKey, std::to_string(decision.functionKeyIndex));
      break;
    case InputAction::kSendRightButtonDown:
      CallPage(kPageCallRightButtonDown, PointPayload(message.pt.x, message.pt.y));
      break;
    case InputAction::kSendRightButtonUp:
      CallPage(kPageCallRightButtonUp, PointPayload(message.pt.x, message.pt.y));
      break;
    case InputAction::kSwallow: break;
    case InputAction::kRestoreNormal:
      if (m_frame) m_frame->RestoreNormal();
      break;
    case InputAction::kMaximize:
      if (m_frame) m_frame->MaximizeToWorkArea();
      break;
  }
  return true;
}

void CGameDialog::OnJsCallClient(ScriptArguments arguments) {
  RunPageCommand(arguments, *this);
}

void CGameDialog::CallPage(int code, std::optional<std::string_view> payload) {
  // A page without ClientCallJs simply misses the call.
  m_page.CallScriptFunction(kPageCallFunction, nullptr, PageCallText(code, payload));
}

void CGameDialog::EndGame() {
  EndDialog(IDOK);
}

void CGameDialog::ForwardFunctionKeys() {
  m_forwardFunctionKeys = true;
}

void CGameDialog::SetButtonLink(int buttonType, std::string_view url) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetLinkUrl(url);
}

void CGameDialog::ShowButton(int buttonType) {
  if (m_frame) m_frame->ShowButtonOfType(buttonType);
}

void CGameDialog::ApplyServerInfo(std::string_view text) {
  const ServerInfo info = ReadServerInfo(FieldText(m_config.GetSettings().title), text);
  m_titleText = ToWide(info.titleText, CodePage::kUtf8);
  if (info.serverNumber) {
    m_serverNumber = *info.serverNumber;
    // Loads the server's GS page in the background.
    m_gsWindow.OpenGsWindow(m_serverNumber);
    m_gsWindow.HideGsWindow();
  }
  if (m_frame) m_frame->Relayout();
  RedrawPageArea();
}

void CGameDialog::SendClientIdentity() {
  const LauncherSettings& settings = m_config.GetSettings();
  const std::optional<AdapterAddress> adapter = FirstAdapterAddress();
  const std::optional<std::string> publicAddress = FetchPublicAddress(FieldText(settings.ipEchoUrl));
  CallPage(kPageCallIdentity, ClientIdentityPayload(adapter, publicAddress, FieldText(settings.from)));
}

void CGameDialog::EnterFullScreen() {
  if (m_frame) m_frame->EnterFullScreen();
}

void CGameDialog::LeaveFullScreen() {
  if (m_frame) m_frame->LeaveFullScreen();
}
