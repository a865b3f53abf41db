/*
 * Builds and runs the game window: a dialog whose edges, title-bar buttons, logo and title text
 * come from the packed pictures, around a browser control showing the game page. OnInitDialog
 * registers the message handlers, sizes the window to the work area, builds the content and then
 * starts m_model with m_frame. Until m_frame exists, hit testing and sizing fall back to default
 * processing and painting to the default. Commands that name a game command go to the model. The
 * remaining methods are the calls through which the model and the frame move, show and repaint
 * parts of the window.
 */
#include "win32/gamewindow/game_dialog.h"

#include <windowsx.h>

#include "core/app/startup_decision.h"
#include "core/browser/page_script_origins.h"
#include "core/gamewindow/confirmation.h"
#include "core/gamewindow/frame_sizing.h"
#include "core/gamewindow/settings_menu.h"
#include "core/gamewindow/title_bar_commands.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "resource_ids.h"
#include "win32/common/message_box.h"
#include "win32/common/process.h"
#include "win32/common/text.h"
#include "win32/gamewindow/window_placement.h"
#include "win32/packed/crop_bitmap.h"
#include "win32/packed/packed_image.h"

namespace {

// OK and Cancel, Cancel the default, in front of everything.
constexpr UINT kConfirmationStyle = MB_OKCANCEL | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_TASKMODAL;
// The browser control's window style bit the page area is created with.
constexpr DWORD kPageControlStyle = 0x1000;
// The window ends with this when it cannot be built.
constexpr INT_PTR kCreationFailed = IDABORT;

// Rect and RECT both store edges rather than a size, so each conversion copies field for field.
RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

Rect FromRECT(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// kArrow, or any value outside the listed cases, gives the standard arrow.
const wchar_t* CursorName(FrameCursor cursor) {
  switch (cursor) {
    case FrameCursor::kSizeWestEast: return IDC_SIZEWE;
    case FrameCursor::kSizeNorthSouth: return IDC_SIZENS;
    case FrameCursor::kSizeNorthWestSouthEast: return IDC_SIZENWSE;
    case FrameCursor::kSizeNorthEastSouthWest: return IDC_SIZENESW;
    case FrameCursor::kArrow: break;
  }
  return IDC_ARROW;
}

std::wstring Utf8(std::string_view text) {
  return ToWide(text, CodePage::kUtf8);
}

// When the program's own path cannot be found, the result is an empty string rather than a
// failure.
std::string ProgramPathUtf8() {
  return ToNarrow(OwnProgramPath().value_or(L""), CodePage::kUtf8);
}

}  // namespace

// The dialog has no parent. m_model gets this object as its view, along with the settings and
// menus. The callback object is created here so that CreateBrowser can install it as the page's
// external object.
CGameDialog::CGameDialog(const LauncherConfig& config, ScriptCallTargets& scriptTargets, GsWindowOpener& gsWindow)
    : Dialog(IDD_GAME_WINDOW, nullptr),
      m_config(config),
      m_model(*this, config.GetSettings(), config.GetMenus(), gsWindow),
      m_pCallback(std::make_unique<GameDialogCallback>(scriptTargets)) {
  // One icon serves both icon sizes, the drag icon and the drawing of the minimized window.
  m_icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CLIENT));
}

CGameDialog::~CGameDialog() {
  // Children go before what they show: the buttons own their faces, the logo does not.
  m_buttons.clear();
  m_pWebBrowser.reset();
  // The logo bitmap and the title font are made in OnInitDialog and freed only here; either one
  // may still be null when creation stopped early.
  if (m_logoBitmap != nullptr) DeleteObject(m_logoBitmap);
  if (m_titleFont != nullptr) DeleteObject(m_titleFont);
}

// Both sources of the address (the start-up decision and the launcher's capture) have cut
// it to the game window's capacity already.
void CGameDialog::SetGameUrl(std::string_view url) {
  m_gameUrl = url;
}

bool CGameDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  // Handlers are registered before the window is moved and filled, so messages sent during
  // creation already pass through them; those that need the frame do nothing, or fall back to the
  // default, while m_frame is empty.
  SetHandlers();
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  // This is a bold copy of the default GUI font, used for the title. If it cannot be made,
  // m_titleFont stays null and OnPaint keeps the DC's own font.
  m_titleFont = CreateFontIndirectW(&font);

  const Rect work = WorkArea();
  ::MoveWindow(hwnd(), work.left, work.top, work.Width(), work.Height(), TRUE);
  SetWindowLongPtrW(hwnd(), GWL_STYLE, GetWindowLongPtrW(hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
  // Not checked: when another program holds the key, the button and the icon still work.
  RegisterHotKey(hwnd(), kBossKeyHotkeyId, 0, static_cast<UINT>(kBossKey));

  const LauncherSettings& settings = m_config.GetSettings();
  // This sets the system's window text; the painted title takes its text from the same field
  // further down.
  SetWindowTextW(hwnd(), Utf8(FieldText(settings.title)).c_str());

  // A window that cannot be built closes rather than stay open half made; whatever
  // failed has shown its message.
  if (!CreateContent()) {
    EndDialog(kCreationFailed);
    return false;
  }

  // Title position, text and colour are kept for OnPaint, which draws them over the frame.
  m_titleOrigin = {settings.titlex, settings.titley};
  m_titleText = Utf8(FieldText(settings.title));
  m_titleColor = static_cast<COLORREF>(settings.titleColor);
  // WS_EX_APPWINDOW puts the top-level window on the taskbar while it is visible.
  SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
  // CreateContent emplaced m_frame, so it may be dereferenced only now that that call has returned
  // true.
  m_model.Start(*m_frame);
  m_frame->FinishCreation();
  return true;
}

bool CGameDialog::CreateContent() {
  PackedImage style;
  // The style picture is local: the pieces and button faces are cropped into bitmaps of their own,
  // so it can be freed when this method returns.
  if (!LoadPackedImage(m_config, "config/style.png", style)) return false;
  const EdgeCuts cuts = CutEdgeSprites(m_config.GetEdgeImages(), m_config.GetGamePics());
  m_edges.Cut(style.bitmap(), cuts);
  // Edge sizes must be set before CreateBrowser, which needs them to work out the first page
  // rectangle.
  m_edgeSizes = EdgeSizesOf(cuts);
  if (!CreateBrowser()) return false;

  // The plan's order is the button index: m_buttons is filled in the same order, and
  // FindButtonByType, ShowButton and MoveButton all rely on that.
  m_buttonPlan = PlanTitleBarButtons(m_config.GetGameButtons(), m_config.GetGamePics());
  for (const TitleBarButton& plan : m_buttonPlan) {
    auto button = std::make_unique<CxSkinButton>();
    // Each button is created at the origin with its planned size; the frame later moves it into
    // place through MoveButton.
    const RECT rect{0, 0, plan.size.width, plan.size.height};
    if (!button->Create(Utf8(plan.caption).c_str(), WS_CHILD | WS_VISIBLE, rect, *this, plan.controlId)) return false;
    // Each button gets three faces, from the plan's three face rectangles in the style picture;
    // the other image slots are left null.
    HBITMAP faces[3];
    for (std::size_t row = 0; row < 3; ++row) {
      const Rect& f = plan.faces[row];
      faces[row] = CropBitmap(style.bitmap(), f.left, f.top, f.Width(), f.Height());
    }
    button->SetImages(faces[0], faces[1], faces[2], nullptr, nullptr, nullptr, 0, 0, 0);
    button->SetButtonType(plan.type);
    if (!plan.linkText.empty()) button->SetLinkUrl(plan.linkText);
    if (!plan.tips.empty()) button->SetTipText(Utf8(plan.tips).c_str());
    button->SetCaptionColor(static_cast<COLORREF>(plan.captionColor));
    button->SetButtonIndex(static_cast<int>(plan.recordIndex));
    // A hidden button still takes its slot in m_buttons, so indexes stay in line with the plan,
    // and ShowButton can show it later.
    if (plan.startsHidden) ShowWindow(button->hwnd(), SW_HIDE);
    m_buttons.push_back(std::move(button));
  }
  // The frame is built last, once the edge sizes, the full button plan and the minimum game size
  // from the settings are all known.
  m_frame.emplace(static_cast<GameFrameView&>(*this), m_edgeSizes, m_buttonPlan,
                  Size{m_config.GetSettings().minGameWidth, m_config.GetSettings().minGameHeight});
  // A logo that cannot be loaded fails the whole window, just as a missing style picture does.
  return CreateLogo();
}

bool CGameDialog::CreateBrowser() {
  const LauncherSettings& settings = m_config.GetSettings();
  const Rect work = WorkArea();
  // The first page rectangle comes from the work area and the edge sizes, matching the window size
  // that OnInitDialog set.
  const RECT rect = ToRECT(InitialPageArea({work.Width(), work.Height()}, m_edgeSizes));
  m_pWebBrowser = std::make_unique<CWebBrowserEx>();
  if (!m_pWebBrowser->Create(L"", WS_CHILD | WS_VISIBLE | kPageControlStyle, rect, *this, kGamePageControlId)) {
    // After a failure the object is dropped, so later calls that check m_pWebBrowser skip it.
    m_pWebBrowser.reset();
    return false;
  }
  // The control is set up on a blank page. The game address loads only after the trusted origins
  // and the external object are in place, so the game page never runs without them.
  m_pWebBrowser->Navigate(L"about:blank");
  m_pWebBrowser->AttachUIController(false);
  // Page script reaches the client only from the game's own site, the GS page's and the
  // ones the distribution names.
  m_pWebBrowser->SetTrustedOrigins(PageScriptOrigins(m_gameUrl, settings));
  m_pWebBrowser->SetExternal(m_pCallback.get());
  m_pWebBrowser->Navigate(Utf8(m_gameUrl).c_str());
  m_pWebBrowser->put_Silent(true);
  m_page.SetDocument(m_pWebBrowser->get_Document().Get());
  return true;
}

bool CGameDialog::CreateLogo() {
  PackedImage logo;
  if (!LoadPackedImage(m_config, "config/logo.png", logo)) return false;
  const LauncherSettings& settings = m_config.GetSettings();
  // The logo is a plain static child placed at the configured position and sized to the image's
  // own size.
  m_logo = CreateWindowExW(
      0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, settings.logx, settings.logy, logo.width(), logo.height(),
      hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLogoControlId)), GetModuleHandleW(nullptr), nullptr);
  // If the control cannot be created, the image is still owned by `logo` and is freed along with
  // it.
  if (m_logo == nullptr) return false;
  // The control shows the bitmap but does not own it.
  m_logoBitmap = logo.Detach();
  // From here on this object owns the bitmap and deletes it in the destructor.
  SendMessageW(m_logo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_logoBitmap));
  return true;
}

void CGameDialog::SetHandlers() {
  SetMessageHandler(WM_PAINT, [this](WPARAM, LPARAM) {
    OnPaint();
    return LRESULT{0};
  });
  // Nothing is erased: the frame and the page cover the whole window.
  SetMessageHandler(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT{TRUE}; });
  SetMessageHandler(WM_NCHITTEST, [this](WPARAM wParam, LPARAM lParam) {
    if (!m_frame) return CallDefault(WM_NCHITTEST, wParam, lParam);
    // Once the frame exists, its answer for the screen point is returned as the hit-test code.
    return LRESULT{m_frame->HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})};
  });
  // A press on a frame zone starts the system's sizing loop; nothing else happens there.
  SetMessageHandler(WM_NCLBUTTONDOWN, [this](WPARAM wParam, LPARAM lParam) {
    // A command comes back only for a sizing zone. The hit code goes in as wParam, and the cursor
    // position is passed on in lParam.
    if (const auto command = SizingCommandForHit(static_cast<int>(wParam))) {
      SendMessageW(hwnd(), WM_SYSCOMMAND, static_cast<WPARAM>(*command), lParam);
    }
    return LRESULT{0};
  });
  SetMessageHandler(WM_SETCURSOR, [](WPARAM, LPARAM lParam) {
    // The cursor follows the hit-test code in the low word of lParam; returning TRUE stops the
    // default processing from setting another one.
    SetCursor(LoadCursorW(nullptr, CursorName(CursorForHit(LOWORD(lParam)))));
    return LRESULT{TRUE};
  });
  SetMessageHandler(WM_SIZING, [this](WPARAM wParam, LPARAM lParam) {
    if (!m_frame) return CallDefault(WM_SIZING, wParam, lParam);
    auto* proposed = reinterpret_cast<RECT*>(lParam);
    *proposed = ToRECT(m_frame->OnSizing(FromRECT(*proposed)));
    return LRESULT{TRUE};
  });
  SetMessageHandler(WM_SIZE, [this](WPARAM, LPARAM) {
    if (m_frame) m_frame->OnSize();
    return LRESULT{0};
  });
  SetMessageHandler(WM_MOUSEMOVE, [this](WPARAM wParam, LPARAM lParam) {
    // wParam equals MK_LBUTTON only when the left button is the sole button or key held down. The
    // default runs when the frame does not take the move.
    if (m_frame && m_frame->OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam == MK_LBUTTON)) {
      return LRESULT{0};
    }
    return CallDefault(WM_MOUSEMOVE, wParam, lParam);
  });
  SetMessageHandler(WM_QUERYDRAGICON, [this](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_icon); });
  // There is no help to show.
  SetMessageHandler(WM_HELP, [](WPARAM, LPARAM) { return LRESULT{TRUE}; });
  SetTrayHandlers();
  SetBridgeHandlers();
}

void CGameDialog::OnPaint() {
  // With no frame yet, or in full screen, the default painting is used and nothing of the frame is
  // drawn.
  if (!m_frame || m_frame->FullScreen()) {
    CallDefault(WM_PAINT, 0, 0);
    return;
  }
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (IsIconic(hwnd())) {
    SendMessageW(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // The icon is centred in the client area; for example, a 32-pixel icon in a client 160 wide
    // gives x = (160 - 32 + 1) / 2 = 64.
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_icon);
    EndPaint(hwnd(), &paint);
    return;
  }
  // The frame places the pieces for the current client size, and EdgeBitmaps stretches each one
  // onto its place.
  m_edges.Paint(dc, m_frame->PaintPieces({client.right, client.bottom}));
  // Layout moves the buttons without drawing them.
  for (const auto& button : m_buttons) {
    RedrawWindow(button->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  // Selecting the title font returns the old font, which is put back before EndPaint.
  HGDIOBJ oldFont = m_titleFont != nullptr ? SelectObject(dc, m_titleFont) : nullptr;
  SetTextColor(dc, m_titleColor);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, m_titleOrigin.x, m_titleOrigin.y, m_titleText.c_str(), static_cast<int>(m_titleText.size()));
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  EndPaint(hwnd(), &paint);
}

void CGameDialog::OnOK() {
  // Enter, like Escape below, only asks the model to close; the model decides, possibly through
  // Confirm and then EndGameWindow.
  m_model.OnCloseRequest();
}

void CGameDialog::OnCancel() {
  m_model.OnCloseRequest();
}

bool CGameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus send code 0, accelerators 1, button clicks BN_CLICKED (0).
  if (HIWORD(wParam) <= 1 && GameCommandFor(LOWORD(wParam)) != GameCommand::kNone) {
    m_model.OnCommand(LOWORD(wParam));
    return true;
  }
  return Dialog::OnCommand(wParam, lParam);
}

CxSkinButton* CGameDialog::FindButtonByType(int type) const {
  // The plan gives the index of a button of that type; that index addresses m_buttons because both
  // were filled in the same order.
  const auto found = ::FindButtonByType(m_buttonPlan, type);
  return found ? m_buttons[*found].get() : nullptr;
}

void CGameDialog::ShowGsButton() {
  if (m_frame) m_frame->ShowButtonOfType(kGameButtonGs);
}

void CGameDialog::ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) {
  CxSkinButton* settingsButton = FindButtonByType(kGameButtonSettings);
  if (settingsButton == nullptr) return;
  RECT button{};
  GetWindowRect(settingsButton->hwnd(), &button);
  // The menu's position is derived from the settings button's rectangle on the screen.
  const Point origin = SettingsMenuOrigin(FromRECT(button));

  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  for (const SettingsMenuEntry& entry : entries) {
    const UINT check = entry.checked ? MF_CHECKED : MF_UNCHECKED;
    AppendMenuW(menu, MF_STRING | check, static_cast<UINT_PTR>(entry.commandId), Utf8(entry.text).c_str());
  }
  // The chosen entry arrives as a command.
  TrackPopupMenu(menu, 0, origin.x, origin.y, 0, hwnd(), nullptr);
  // TrackPopupMenu returns only once the menu has closed, so the menu can be destroyed straight
  // away.
  DestroyMenu(menu);
}

bool CGameDialog::Confirm(const Confirmation& question) {
  // Only OK counts as yes; Cancel, or a box that could not be shown, counts as no.
  return ShowMessageBox(hwnd(), question.text, question.caption, kConfirmationStyle) == IDOK;
}

void CGameDialog::EndGameWindow() {
  // IDOK marks a normal end, unlike kCreationFailed.
  EndDialog(IDOK);
}

std::string CGameDialog::ProgramPath() const {
  return ProgramPathUtf8();
}

void CGameDialog::SetTitleText(const std::string& text) {
  m_titleText = Utf8(text);
}

void CGameDialog::SetButtonLink(int buttonType, std::string_view url) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetLinkUrl(url);
}

void CGameDialog::SetButtonBlink(int buttonType, bool on) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetBlink(on);
}

void CGameDialog::RestartProgram() {
  const std::optional<std::wstring> program = OwnProgramPath();
  // Nothing is started when the program's own path cannot be found.
  if (!program) return;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The new process reads its arguments from the command line, whose first word is the
  // program: quoted, so that a path with blanks gives it no stray arguments (which a
  // one-character firstUrl would take for the game address).
  std::wstring commandLine = L"\"" + *program + L"\"";
  // Neither waited for nor checked: this process is about to end anyway.
  if (CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // Both handles are closed at once; the new process keeps running on its own.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

Rect CGameDialog::WindowRect() const {
  return NormalRectOnScreen(hwnd());
}

Rect CGameDialog::WorkArea() const {
  RECT work{};
  // SPI_GETWORKAREA gives the primary monitor's desktop minus the taskbar; if the call fails, the
  // rectangle stays all zero.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return FromRECT(work);
}

Size CGameDialog::ScreenSize() const {
  // This is the size of the primary screen in pixels.
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void CGameDialog::PlaceWindow(const Rect& rect, bool show) {
  PlaceNormal(hwnd(), rect, show);
}

void CGameDialog::MoveWindow(const Rect& rect) {
  ::MoveWindow(hwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CGameDialog::HideWindow() {
  ShowWindow(hwnd(), SW_HIDE);
}

void CGameDialog::ShowButton(std::size_t button, bool shown) {
  // Indexes are those of the button plan; out-of-range ones are ignored.
  if (button < m_buttons.size()) ShowWindow(m_buttons[button]->hwnd(), shown ? SW_SHOWNORMAL : SW_HIDE);
}

void CGameDialog::MoveButton(std::size_t button, const Rect& rect) {
  if (button >= m_buttons.size()) return;
  // SWP_NOREDRAW leaves the moved button undrawn; OnPaint then redraws every button.
  SetWindowPos(m_buttons[button]->hwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CGameDialog::ShowLogo(bool shown) {
  if (m_logo != nullptr) ShowWindow(m_logo, shown ? SW_SHOWNORMAL : SW_HIDE);
}

void CGameDialog::MovePageArea(const Rect& rect) {
  if (m_pWebBrowser) ::MoveWindow(m_pWebBrowser->hwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CGameDialog::InvalidateWindow() {
  // The whole window is invalidated; since WM_ERASEBKGND erases nothing, the next WM_PAINT draws
  // everything.
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CGameDialog::RedrawPageArea() {
  // RDW_UPDATENOW makes the page control repaint at once rather than on its next WM_PAINT.
  if (m_pWebBrowser) RedrawWindow(m_pWebBrowser->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
