// The game window's side of the script bridge: the page's numbered commands, the calls on
// the page's ClientCallJs, the client identity and the input filter.

#include <windows.h>

#include <memory>

#include "core/gamewindow/page_call_text.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "win32/browser/dark_page_style.h"
#include "win32/common/text.h"
#include "win32/gamewindow/client_identity_source.h"
#include "win32/gamewindow/game_dialog.h"

// One identity request: its inputs, and its answer once made.
struct IdentityJob {
  HWND window = nullptr;
  std::string url;
  std::optional<AdapterAddress> adapter;
  std::optional<std::string> publicAddress;
};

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
  SetMessageHandler(kIdentityReplyMessage, [this](WPARAM, LPARAM job) {
    std::unique_ptr<IdentityJob> answer(reinterpret_cast<IdentityJob*>(job));
    m_model.OnClientIdentity(answer->adapter, answer->publicAddress);
    return LRESULT{0};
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
  switch (m_model.OnInput(event)) {
    case InputOutcome::kDispatchOnly: return false;
    case InputOutcome::kDialogKeys: return Dialog::PreTranslateMessage(message);
    case InputOutcome::kConsumed: break;
  }
  return true;
}

void CGameDialog::CallPage(const std::string& text) {
  // A page without ClientCallJs simply misses the call.
  m_page.CallScriptFunction(kPageCallFunction, nullptr, text);
}

namespace {

DWORD WINAPI RunIdentityJob(void* parameter) {
  auto* job = static_cast<IdentityJob*>(parameter);
  job->adapter = FirstAdapterAddress();
  job->publicAddress = FetchPublicAddress(job->url);
  // The window takes the job back; gone, the job goes here.
  if (!PostMessageW(job->window, kIdentityReplyMessage, 0, reinterpret_cast<LPARAM>(job))) delete job;
  return 0;
}

}  // namespace

// The echo server may be slow: the request runs on a thread of its own, bounded by the
// IP-echo bounds, and its answer comes back to the window as a message.
void CGameDialog::RequestClientIdentity() {
  auto* job = new IdentityJob{hwnd(), FieldText(m_config.GetSettings().ipEchoUrl), std::nullopt, std::nullopt};
  HANDLE thread = CreateThread(nullptr, 0, RunIdentityJob, job, 0, nullptr);
  if (thread != nullptr) {
    CloseHandle(thread);
    return;
  }
  // No thread to be had: the answer without the public address, at once.
  m_model.OnClientIdentity(FirstAdapterAddress(), std::nullopt);
  delete job;
}
