/*
 * Win32 side of the skinned owner-drawn button. Window messages become calls on the
 * SkinButtonModel in m_model, and the model calls back through the SkinButtonView overrides here
 * to push, repaint, capture, open links, run timers and clear radio partners. Painting asks the
 * model for a SkinDrawPlan and renders its face bitmap, edge, focus rectangle and caption. The
 * button owns its six bitmaps, its caption font and its tooltip window, and frees them when they
 * are replaced or when it is destroyed.
 */
#include "win32/launcher/skin_button.h"

#include <windowsx.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <shellapi.h>

#include "core/ui_ids.h"
#include "win32/common/text.h"
#include "win32/launcher/mask_region_win.h"
#include "win32/launcher/skin_face.h"

namespace {

// The common controls, of which the tips are one, are registered on the first tip: loading
// their DLL would otherwise delay the launcher's picture by about 10 ms under Wine.
void RegisterCommonControls() {
  // This is set only after a successful registration, so a failed call is tried again on the next
  // tip.
  static bool registered = false;
  if (registered) return;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  registered = InitCommonControlsEx(&controls) != FALSE;
}

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// Takes a reference so the member is nulled too. DeleteImages can then run from both SetImages and
// the destructor without deleting a handle twice.
void FreeBitmap(HBITMAP& bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
  bitmap = nullptr;
}

// The menu font of the system, which captions are drawn in.
HFONT CreateMenuFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Without metrics no font is made. DrawCaption then keeps the DC's current font and tries again
  // on the next paint.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

// DT_VCENTER only takes effect with DT_SINGLELINE, so captions are centred on a single line.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

// This model is a push-button one until Create rebuilds it with the mode the style asks for.
CxSkinButton::CxSkinButton() : m_captionColor(GetSysColor(COLOR_BTNTEXT)) {
  m_model.emplace(static_cast<SkinButtonView&>(*this), CheckMode::kPush);
}

CxSkinButton::~CxSkinButton() {
  // The tooltip is a popup window of its own, not a child that goes with the button.
  if (m_tip != nullptr) DestroyWindow(m_tip);
  DeleteImages();
  if (m_font != nullptr) DeleteObject(m_font);
}

bool CxSkinButton::Create(const wchar_t* caption, DWORD style, const RECT& rect, Window& parent, int id) {
  // The mode comes from the style asked for: once owner-drawn, the type bits read as a
  // check box.
  const SkinLook look = m_model->Look();
  // Look and link may have been set before the window existed, for example by SetImages, so they
  // are carried into the rebuilt model.
  const std::string link = m_model->LinkUrl();
  m_model.emplace(static_cast<SkinButtonView&>(*this), CheckModeFromStyle(style));
  m_model->SetLook(look);
  m_model->SetLinkUrl(link);
  // Handlers are installed only once the window exists.
  if (!OwnerDrawButton::Create(caption, style, rect, parent, id)) return false;
  SetHandlers();
  return true;
}

void CxSkinButton::SetHandlers() {
  SetMessageHandler(WM_MOUSEMOVE, [this](WPARAM wParam, LPARAM lParam) {
    RelayToTip(WM_MOUSEMOVE, wParam, lParam);
    // The model compares screen positions against the window under the pointer, so the client
    // point is converted first.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd(), &p);
    m_model->OnPointerMove(PointerNow(p));
    return CallDefault(WM_MOUSEMOVE, wParam, lParam);
  });
  SetMessageHandler(WM_MOUSELEAVE, [this](WPARAM, LPARAM) {
    m_model->OnPointerLeave();
    return LRESULT{0};
  });
  SetMessageHandler(WM_LBUTTONDOWN, [this](WPARAM wParam, LPARAM lParam) {
    RelayToTip(WM_LBUTTONDOWN, wParam, lParam);
    // The button's own handling captures the mouse and pushes the button first.
    const LRESULT result = CallDefault(WM_LBUTTONDOWN, wParam, lParam);
    m_model->OnLeftButtonDown();
    return result;
  });
  SetMessageHandler(WM_LBUTTONUP, [this](WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd(), &p);
    // The release counts as over the button only when this window is still the one under the
    // pointer.
    m_model->OnLeftButtonUp(WindowFromPoint(p) == hwnd());
    RelayToTip(WM_LBUTTONUP, wParam, lParam);
    return CallDefault(WM_LBUTTONUP, wParam, lParam);
  });
  // A double click is a second press.
  SetMessageHandler(WM_LBUTTONDBLCLK, [this](WPARAM wParam, LPARAM lParam) {
    SendMessageW(hwnd(), WM_LBUTTONDOWN, wParam, lParam);
    return LRESULT{0};
  });
  SetMessageHandler(WM_KILLFOCUS, [this](WPARAM wParam, LPARAM lParam) {
    // Tells the model whether this button held the mouse capture as focus left.
    m_model->OnKillFocus(GetCapture() == hwnd());
    return CallDefault(WM_KILLFOCUS, wParam, lParam);
  });
  SetMessageHandler(WM_KEYDOWN, [this](WPARAM wParam, LPARAM lParam) {
    m_model->OnKeyDown(static_cast<int>(wParam));
    return CallDefault(WM_KEYDOWN, wParam, lParam);
  });
  // The face covers the whole button.
  SetMessageHandler(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT{TRUE}; });
  SetMessageHandler(BM_SETCHECK, [this](WPARAM wParam, LPARAM) {
    // Check state lives in the model, not in the system button. Both check messages are therefore
    // answered here and never reach the default handler.
    m_model->SetCheck(wParam != 0);
    return LRESULT{0};
  });
  SetMessageHandler(BM_GETCHECK, [this](WPARAM, LPARAM) { return LRESULT{m_model->GetCheck() ? 1 : 0}; });
  // Posted by ClearOtherRadioButtons to the other members of the group.
  SetMessageHandler(kRadioGroupClearMessage, [this](WPARAM, LPARAM) {
    m_model->OnGroupClear();
    return LRESULT{0};
  });
  SetMessageHandler(WM_TIMER, [this](WPARAM wParam, LPARAM lParam) {
    // The timer id is the one the model passed to StartTimer.
    m_model->OnTimer(static_cast<int>(wParam));
    return CallDefault(WM_TIMER, wParam, lParam);
  });
}

void CxSkinButton::DeleteImages() {
  FreeBitmap(m_imgNormal);
  FreeBitmap(m_imgDown);
  FreeBitmap(m_imgDisabled);
  FreeBitmap(m_imgMask);
  FreeBitmap(m_imgOver);
  FreeBitmap(m_imgFocus);
}

void CxSkinButton::SetImages(HBITMAP normal, HBITMAP down, HBITMAP over, HBITMAP disabled, HBITMAP focus, HBITMAP mask,
                             std::int16_t drawMode, std::int16_t border, std::int16_t focusMargin) {
  // Any earlier skin is freed before the new handles are taken over.
  DeleteImages();
  m_imgNormal = normal;
  m_imgDown = down;
  m_imgOver = over;
  // Without a disabled picture the model draws the normal one; each handle is kept once.
  m_imgDisabled = disabled;
  m_imgFocus = focus;
  m_imgMask = mask;
  const SkinImages images{normal != nullptr,   down != nullptr,  over != nullptr,
                          disabled != nullptr, focus != nullptr, mask != nullptr};
  const SkinLook look = MakeSkinLook(images, drawMode, border, focusMargin);
  m_model->SetLook(look);
  // Without a mask or a window, only the look changes, and the window's region and size stay as
  // they are.
  if (mask == nullptr || hwnd() == nullptr) return;

  // The window owns a region it was given; a region it refused is ours to delete.
  if (HRGN region = RegionFromMask(mask)) {
    if (SetWindowRgn(hwnd(), region, TRUE) == 0) DeleteObject(region);
  }
  if (ResizesToMask(look)) {
    BITMAP info{};
    GetObjectW(mask, sizeof info, &info);
    // Keeps the position and z-order and gives the window the mask bitmap's width and height.
    SetWindowPos(hwnd(), nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CxSkinButton::SetLinkUrl(std::string_view text) {
  m_model->SetLinkUrl(text);
}

COLORREF CxSkinButton::SetCaptionColor(COLORREF color) {
  const COLORREF previous = m_captionColor;
  m_captionColor = color;
  return previous;
}

void CxSkinButton::SetTipText(const wchar_t* text) {
  if (hwnd() == nullptr || text == nullptr) return;
  TOOLINFOW tool{};
  // The size every version of the common controls accepts.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_IDISHWND the tool is the whole button, named in uId by its own handle.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd());
  tool.lpszText = const_cast<wchar_t*>(text);
  // Later calls only replace the text of the tool already added.
  if (m_tip != nullptr) {
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  RegisterCommonControls();
  m_tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (m_tip == nullptr) return;
  // A tip window that refuses the tool is destroyed and nulled, so the next call builds one again.
  if (!SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    DestroyWindow(m_tip);
    m_tip = nullptr;
    return;
  }
  SendMessageW(m_tip, TTM_ACTIVATE, TRUE, 0);
}

void CxSkinButton::SetBlink(bool on) {
  m_model->SetBlink(on);
}

void CxSkinButton::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_tip == nullptr) return;
  // The tool has no TTF_SUBCLASS, so only the moves, presses and releases forwarded here reach the
  // tooltip.
  MSG relayed{hwnd(), message, wParam, lParam, 0, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
  SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

PointerOverButton CxSkinButton::PointerNow(POINT screenPoint) const {
  PointerOverButton pointer;
  // Gathers capture, hover and the system button's pushed bit for the model. The pushed bit is the
  // same one SetPushed sets through BM_SETSTATE.
  pointer.holdsCapture = GetCapture() == hwnd();
  pointer.over = WindowFromPoint(screenPoint) == hwnd();
  pointer.pushed = (SendMessageW(hwnd(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  return pointer;
}

HBITMAP CxSkinButton::FaceBitmap(SkinFace face) const {
  switch (face) {
    case SkinFace::kNormal: return m_imgNormal;
    case SkinFace::kDown: return m_imgDown;
    case SkinFace::kOver: return m_imgOver;
    case SkinFace::kFocus: return m_imgFocus;
    case SkinFace::kDisabled: return m_imgDisabled;
    // kFill has no picture, so DrawItem fills the rectangle with the button-face colour instead.
    case SkinFace::kFill: return nullptr;
  }
  return nullptr;
}

bool CxSkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
  // While held, the pushed look follows the pointer; setting it draws the button again.
  if (m_model->Pressed()) {
    POINT cursor{};
    if (GetCursorPos(&cursor)) {
      if (const auto pushed = m_model->PushedLookForPointer(PointerNow(cursor))) {
        SetPushed(*pushed);
        return true;
      }
    }
  }

  // When no pushed look comes back, painting goes on normally.
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  // The owner-draw bits the plan is made from: disabled, selected (pushed) and focused.
  const SkinItemState state{(item.itemState & ODS_DISABLED) != 0, (item.itemState & ODS_SELECTED) != 0,
                            (item.itemState & ODS_FOCUS) != 0};
  const SkinDrawPlan plan = m_model->PlanDraw({r.left, r.top, r.right, r.bottom}, state);

  if (HBITMAP face = FaceBitmap(plan.face)) {
    // Every face is drawn through the same mask bitmap, so all faces share one shape.
    DrawSkinFace(dc, face, m_imgMask, m_model->Look().drawMode, r);
  } else {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  }
  RECT edge = r;
  if (plan.edge == SkinEdge::kRaised) DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  if (plan.edge == SkinEdge::kSunken) DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  if (plan.focusRect) {
    const RECT focus = ToRECT(*plan.focusRect);
    DrawFocusRect(dc, &focus);
  }
  DrawCaption(dc, plan);
  return true;
}

void CxSkinButton::DrawCaption(HDC dc, const SkinDrawPlan& plan) {
  const int length = GetWindowTextLengthW(hwnd());
  if (length <= 0) return;
  // Leaves one extra character for the terminator GetWindowTextW writes. The string is then cut to
  // the count actually copied, for example 5 for "Start".
  std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), caption.data(), length + 1)));

  if (m_font == nullptr) m_font = CreateMenuFont();
  // With no font, the DC's current font is used and nothing needs restoring.
  HGDIOBJ oldFont = m_font != nullptr ? SelectObject(dc, m_font) : nullptr;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT text = ToRECT(plan.caption);
  // Embossed text draws the highlight colour first, then the gray text one pixel up and left,
  // leaving a light edge below and to the right.
  if (plan.embossedCaption) {
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, caption.c_str(), -1, &text, kCaptionFormat);
    OffsetRect(&text, -1, -1);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, m_captionColor);
  }
  DrawTextW(dc, caption.c_str(), -1, &text, kCaptionFormat);
  SetBkMode(dc, oldMode);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
}

bool CxSkinButton::TrackPointerLeave() {
  // Requests a single WM_MOUSELEAVE for this window, which the handler above passes to the model.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
  return TrackMouseEvent(&track) != FALSE;
}

bool CxSkinButton::CancelPointerLeave() {
  TRACKMOUSEEVENT track{sizeof track, TME_CANCEL | TME_LEAVE, hwnd(), 0};
  return TrackMouseEvent(&track) != FALSE;
}

void CxSkinButton::SetPushed(bool pushed) {
  SendMessageW(hwnd(), BM_SETSTATE, pushed ? TRUE : FALSE, 0);
}

void CxSkinButton::Invalidate() {
  // Erasing is requested, but WM_ERASEBKGND is answered without painting, so DrawItem alone paints
  // the button.
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CxSkinButton::ReleaseCapture() {
  ::ReleaseCapture();
}

void CxSkinButton::OpenLink(const std::string& url) {
  // Whether the shell could open it does not matter to anyone.
  ShellExecuteW(nullptr, L"open", ToWide(url, CodePage::kUtf8).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CxSkinButton::ClearOtherRadioButtons() {
  HWND parent = GetParent(hwnd());
  if (parent == nullptr) return;
  // The walk skips hidden and disabled members, this button too when it is one of them,
  // so it also stops on coming back to the first member it met.
  HWND first = GetNextDlgGroupItem(parent, hwnd(), FALSE);
  HWND other = first;
  while (other != nullptr && other != hwnd()) {
    // Posted rather than sent, so the other buttons clear after this handler returns instead of
    // re-entering models now. For a group A, B, C with this button as B, the walk visits C, then
    // A, and stops on reaching B.
    PostMessageW(other, kRadioGroupClearMessage, 0, 0);
    other = GetNextDlgGroupItem(parent, other, FALSE);
    if (other == first) break;
  }
}

std::string CxSkinButton::GetCaption() const {
  const int length = GetWindowTextLengthW(hwnd());
  // A zero length still leaves room for the terminator, so an empty or unreadable caption gives an
  // empty string.
  std::wstring caption(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), caption.data(), length + 1)));
  return ToNarrow(caption, CodePage::kUtf8);
}

void CxSkinButton::SetCaption(const std::string& caption) {
  SetWindowTextW(hwnd(), ToWide(caption, CodePage::kUtf8).c_str());
}

void CxSkinButton::StartTimer(int id, int periodMs) {
  // Model ids map directly to Win32 timer ids on this window. Setting an id again replaces that
  // timer.
  SetTimer(hwnd(), static_cast<UINT_PTR>(id), static_cast<UINT>(periodMs), nullptr);
}

void CxSkinButton::StopTimer(int id) {
  KillTimer(hwnd(), static_cast<UINT_PTR>(id));
}
