#include "win32/launcher/launcher_dialog.h"

#include <windowsx.h>

#include "core/ui_ids.h"
#include "resource_ids.h"
#include "win32/app/launcher_app.h"
#include "win32/app/start_trace.h"
#include "win32/common/message_box.h"
#include "win32/common/process.h"
#include "win32/common/text.h"
#include "win32/common/tray_icon.h"
#include "win32/launcher/page_navigation.h"
#include "win32/packed/packed_image.h"

namespace {

// The control window's colour key: pure green is see-through.
constexpr COLORREF kColorKey = RGB(0, 255, 0);
// OK and Cancel, Cancel the default, in front of everything.
constexpr UINT kConfirmationStyle = MB_OKCANCEL | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_TASKMODAL;
constexpr DISPID kBeforeNavigate2 = 250;
constexpr DISPID kDocumentComplete = 259;
// Posted by the control window to itself at creation: make the controls, the page and the
// update check once the picture is on screen. Private to this window.
constexpr UINT kLauncherBuildMessage = kFirstPrivateMessage + 0x101;

std::wstring Utf8(std::string_view text) {
  return ToWide(text, CodePage::kUtf8);
}

std::string ProgramPathUtf8() {
  return ToNarrow(OwnProgramPath().value_or(L""), CodePage::kUtf8);
}

LauncherKey KeyOf(const MSG& message) {
  return {message.message == WM_KEYDOWN, static_cast<int>(message.wParam), GetKeyState(VK_CONTROL) < 0,
          GetKeyState(VK_SHIFT) < 0};
}

// PreTranslateMessage's answer for a key action: true when the message is dropped.
template <typename DialogKeys>
bool ApplyKeyAction(LauncherKeyAction action, DialogKeys dialogKeys) {
  switch (action) {
    case LauncherKeyAction::kPassThrough: return false;
    case LauncherKeyAction::kSwallow: return true;
    case LauncherKeyAction::kDialogKeys: break;
  }
  return dialogKeys();
}

}  // namespace

CLauncherStandardDlg::CLauncherStandardDlg(LauncherApp& app, Window* owner)
    : CStandardDialog(IDD_LAUNCHER_CONTROLS, kColorKey, owner),
      m_app(app),
      m_config(app.GetConfig()),
      m_model(*this, m_config.GetSettings(), m_config.GetGameHeader(), m_config.GetLinks(), ProgramPathUtf8(),
              app.AutoRun()) {}

CLauncherStandardDlg::~CLauncherStandardDlg() {
  m_linkButtons.clear();
  m_pageControls.clear();
  if (m_placeholderBrush != nullptr) DeleteObject(m_placeholderBrush);
}

bool CLauncherStandardDlg::OnInitDialog() {
  CStandardDialog::OnInitDialog();
  SetHandlers();
  if (m_pTranslucentDlg == nullptr) return false;
  // The picture goes on screen first: the pair is still being made here, and the picture
  // window is pushed and shown only after this returns. Buttons, page control and update
  // check follow as the first thing the message loop does then.
  PostMessageW(hwnd(), kLauncherBuildMessage, 0, 0);
  return true;
}

void CLauncherStandardDlg::SetHandlers() {
  // A failed step has stopped the building (and said so where the design says so); the
  // launcher shows what was made.
  SetMessageHandler(kLauncherBuildMessage, [this](WPARAM, LPARAM) {
    m_model.Build();
    TraceStartStep("controls made");
    return LRESULT{0};
  });
  // The page area shows a plain colour until its page is there.
  SetMessageHandler(WM_PAINT, [this](WPARAM, LPARAM) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd(), &paint);
    if (const std::optional<Rect> area = m_model.PlaceholderRect()) {
      if (m_placeholderBrush == nullptr) m_placeholderBrush = CreateSolidBrush(kPagePlaceholderColor);
      const RECT r{area->left, area->top, area->right, area->bottom};
      FillRect(dc, &r, m_placeholderBrush);
    }
    EndPaint(hwnd(), &paint);
    return LRESULT{0};
  });
  // Started at logon, the launcher refuses to show and waits in the tray.
  SetMessageHandler(WM_WINDOWPOSCHANGING, [this](WPARAM wParam, LPARAM lParam) {
    auto* change = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((change->flags & SWP_SHOWWINDOW) != 0 && m_model.OnControlWindowShowing()) change->flags &= ~SWP_SHOWWINDOW;
    return CallDefault(WM_WINDOWPOSCHANGING, wParam, lParam);
  });
  // Where the key colour shows, a press belongs to the picture beneath: the colour key makes
  // those pixels click-through already where the system honours it for hit-testing, and
  // this makes it so where it does not. The placeholder is no key colour.
  SetMessageHandler(WM_NCHITTEST, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT hit = CallDefault(WM_NCHITTEST, wParam, lParam);
    if (hit != HTCLIENT) return hit;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd(), &p);
    const std::optional<Rect> placeholder = m_model.PlaceholderRect();
    const bool onPlaceholder = placeholder && p.x >= placeholder->left && p.x < placeholder->right &&
                               p.y >= placeholder->top && p.y < placeholder->bottom;
    return onPlaceholder ? hit : LRESULT{HTTRANSPARENT};
  });
  SetMessageHandler(kTrayCallbackMessage, [this](WPARAM wParam, LPARAM lParam) {
    return LRESULT{m_model.OnTrayNotify(static_cast<int>(wParam), TrayEventOf(lParam))};
  });
  SetMessageHandler(WM_DESTROY, [this](WPARAM wParam, LPARAM lParam) {
    m_model.OnDestroy();
    return CallDefault(WM_DESTROY, wParam, lParam);
  });
  SetControlEventHandler(kLauncherFirstPageControlId, kDocumentComplete,
                         [this](DISPPARAMS&) { m_model.OnDocumentComplete(kLauncherFirstPageControlId); });
  // Frames of the page report their navigations here too, each under its own browser object.
  SetControlEventHandler(kLauncherFirstPageControlId, kBeforeNavigate2, [this](DISPPARAMS& parameters) {
    if (const auto event = ReadBeforeNavigate2(parameters, FirstPageControl())) {
      m_model.OnBeforeNavigate(kLauncherFirstPageControlId, event->url, event->source);
    }
  });
}

bool CLauncherStandardDlg::PreTranslateMessage(MSG& message) {
  return ApplyKeyAction(ControlWindowKeyAction(KeyOf(message)),
                        [&] { return CStandardDialog::PreTranslateMessage(message); });
}

bool CLauncherStandardDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Button clicks are BN_CLICKED (0), menu choices 0.
  if (HIWORD(wParam) <= 1) {
    const int id = LOWORD(wParam);
    if (id == kLauncherMinimizeCommand || id == kLauncherCloseCommand) {
      m_model.OnCommand(id);
      return true;
    }
  }
  return CStandardDialog::OnCommand(wParam, lParam);
}

bool CLauncherStandardDlg::StartUpdateWorker() {
  // Its result messages come here and are dropped; a newer program ends the process.
  m_pUpdateTask = ::StartUpdateWorker(UpdateTask(hwnd(), m_config.GetSettings()));
  TraceStartStep("update worker started");
  return m_pUpdateTask != nullptr;
}

void CLauncherStandardDlg::SetTitle(const std::string& title) {
  const std::wstring text = Utf8(title);
  SetWindowTextW(hwnd(), text.c_str());
  if (HWND partner = PartnerWindow()) SetWindowTextW(partner, text.c_str());
}

bool CLauncherStandardDlg::CreateLinkButton(const LauncherControl& control) {
  PackedImage normal;
  if (!LoadPackedImage(m_config, LinkNormalImageName(control.linkNumber).c_str(), normal)) return false;
  auto button = std::make_unique<CxSkinButton>();
  const RECT rect{control.origin.x, control.origin.y, control.origin.x + normal.width(),
                  control.origin.y + normal.height()};
  if (!button->Create(L"", WS_CHILD | WS_VISIBLE, rect, *this, control.controlId)) return false;
  PackedImage down;
  if (!LoadPackedImage(m_config, LinkDownImageName(control.linkNumber).c_str(), down)) return false;
  button->SetImages(normal.Detach(), down.Detach(), nullptr, nullptr, nullptr, nullptr, 0, 0, 0);
  button->SetLinkUrl(control.url);
  button->SetButtonType(control.linkType);
  m_linkButtons.push_back(std::move(button));
  return true;
}

bool CLauncherStandardDlg::CreatePageControl(const LauncherControl& control) {
  const Rect& area = control.pageRect;
  const RECT rect{area.left, area.top, area.right, area.bottom};
  auto page = std::make_unique<CWebBrowserEx>();
  CWebBrowserEx& created = *page;
  m_pageControls.push_back(std::move(page));
  // Hidden until the first page is there.
  if (!created.Create(L"", WS_CHILD, rect, *this, control.controlId)) return false;
  created.Navigate(L"about:blank");
  created.AttachUIController(false);
  created.Navigate(Utf8(control.url).c_str());
  TraceStartStep("page control made, its page requested");
  return true;
}

void CLauncherStandardDlg::ShowPageControls() {
  for (const auto& page : m_pageControls) {
    if (page->hwnd() != nullptr) ShowWindow(page->hwnd(), SW_SHOW);
  }
}

void CLauncherStandardDlg::SetGameUrl(const std::string& url) {
  m_app.SetGameUrl(url);
}

void CLauncherStandardDlg::Close() {
  OnOK();
}

void CLauncherStandardDlg::Minimize() {
  ShowWindow(hwnd(), SW_MINIMIZE);
  if (HWND partner = PartnerWindow()) ShowWindow(partner, SW_MINIMIZE);
}

void CLauncherStandardDlg::Hide() {
  ShowWindow(hwnd(), SW_HIDE);
  if (HWND partner = PartnerWindow()) ShowWindow(partner, SW_HIDE);
}

void CLauncherStandardDlg::Show() {
  ShowWindow(hwnd(), SW_SHOW);
  if (HWND partner = PartnerWindow()) ShowWindow(partner, SW_SHOW);
}

bool CLauncherStandardDlg::Confirm(const Confirmation& question) {
  return ShowMessageBox(hwnd(), question.text, question.caption, kConfirmationStyle) == IDOK;
}

void CLauncherStandardDlg::AddTrayIcon() {
  ::AddTrayIcon(hwnd(), m_config.GetSettings());
}

void CLauncherStandardDlg::RemoveTrayIcon() {
  ::RemoveTrayIcon(hwnd());
}

void CLauncherStandardDlg::ShowTrayMenu(const std::string& exitTitle) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, kTrayExitCommand, Utf8(exitTitle).c_str());
  POINT cursor{};
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when the player clicks elsewhere.
  SetForegroundWindow(hwnd());
  // The chosen entry arrives as a command: cancel, which closes the pair.
  TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, hwnd(), nullptr);
  PostMessageW(hwnd(), WM_NULL, 0, 0);
  DestroyMenu(menu);
}

IUnknown* CLauncherStandardDlg::FirstPageControl() const {
  for (const auto& page : m_pageControls) {
    if (page->hwnd() != nullptr && GetDlgCtrlID(page->hwnd()) == kLauncherFirstPageControlId) {
      return page->GetControlUnknown();
    }
  }
  return nullptr;
}

HWND CLauncherStandardDlg::PartnerWindow() const {
  return m_pTranslucentDlg != nullptr ? m_pTranslucentDlg->hwnd() : nullptr;
}

CLauncherTranslucentDlg::CLauncherTranslucentDlg(LauncherApp& app, std::unique_ptr<Gdiplus::Bitmap> picture)
    : CTranslucentDialog(IDD_LAUNCHER, std::move(picture), nullptr), m_app(app) {}

CLauncherTranslucentDlg::~CLauncherTranslucentDlg() = default;

CStandardDialog* CLauncherTranslucentDlg::CreateStandardDialog() {
  m_pLauncherStandardDlg = new CLauncherStandardDlg(m_app, this);
  m_pLauncherStandardDlg->SetTranslucentDialog(this);
  SetWindowLongPtrW(hwnd(), GWL_STYLE, GetWindowLongPtrW(hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
  return m_pLauncherStandardDlg;
}

bool CLauncherTranslucentDlg::OnInitDialog() {
  SetMessageHandler(WM_WINDOWPOSCHANGING, [this](WPARAM wParam, LPARAM lParam) {
    auto* change = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((change->flags & SWP_SHOWWINDOW) != 0 && m_pLauncherStandardDlg != nullptr &&
        m_pLauncherStandardDlg->RefusesShow()) {
      change->flags &= ~SWP_SHOWWINDOW;
      ShowWindow(hwnd(), SW_HIDE);
    }
    return CallDefault(WM_WINDOWPOSCHANGING, wParam, lParam);
  });
  return CTranslucentDialog::OnInitDialog();
}

bool CLauncherTranslucentDlg::PreTranslateMessage(MSG& message) {
  return ApplyKeyAction(TranslucentWindowKeyAction(KeyOf(message)),
                        [&] { return CTranslucentDialog::PreTranslateMessage(message); });
}
