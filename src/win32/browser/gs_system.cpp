/*
 * CGSSystem is the GS dialog. The constructor stores the config and a getter for the game window,
 * and creates the script callback. OnInitDialog installs message handlers and positions the window
 * against the game window. It then loads the style image, cuts the frame sprites and creates the
 * browser and close button. Painting draws the frame and title. The other methods forward to the
 * game window, which is looked up through the getter on every call and may be null.
 */
#include "win32/browser/gs_system.h"

#include <windowsx.h>

#include "core/browser/page_script_origins.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "resource_ids.h"
#include "win32/browser/dark_page_style.h"
#include "win32/common/text.h"
#include "win32/gamewindow/game_dialog.h"
#include "win32/packed/crop_bitmap.h"
#include "win32/packed/packed_image.h"

namespace {

constexpr DISPID kDocumentComplete = 259;
// The browser control's window style bit the page area is created with.
constexpr DWORD kPageControlStyle = 0x1000;

}  // namespace

// The callback is owned here. The browser receives only its raw pointer, in CreatePageArea.
CGSSystem::CGSSystem(const LauncherConfig& config, ScriptCallTargets& scriptTargets, Window* owner,
                     std::function<CGameDialog*()> gameWindow)
    : Dialog(IDD_GS_WINDOW, owner),
      m_config(config),
      m_gameWindow(std::move(gameWindow)),
      m_pCallback(std::make_unique<GameDialogCallback>(scriptTargets)) {}

CGSSystem::~CGSSystem() {
  // Both are reset in the destructor body, which runs before any member is destroyed. The browser
  // therefore goes while the callback it points to still exists.
  m_pCloseButton.reset();
  m_pWebBrowser.reset();
  if (m_titleFont != nullptr) DeleteObject(m_titleFont);
}

bool CGSSystem::OnInitDialog() {
  Dialog::OnInitDialog();
  LOGFONTW font{};
  // The default GUI font's description is copied and only its weight is changed. If creation
  // fails, m_titleFont stays null and OnPaint keeps the DC's font.
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  m_titleFont = CreateFontIndirectW(&font);

  SetMessageHandler(WM_PAINT, [this](WPARAM, LPARAM) {
    OnPaint();
    return LRESULT{0};
  });
  SetMessageHandler(WM_MOUSEMOVE, [this](WPARAM flags, LPARAM lParam) {
    const Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // flags == MK_LBUTTON holds only for the left button alone, so holding Shift or another button
    // gives false. When the model returns an offset, the window moves by it at its current size.
    // Otherwise default processing runs.
    if (const auto offset = m_model.OnMouseMove(point, flags == MK_LBUTTON, m_edgeSizes.band.height)) {
      RECT r{};
      GetWindowRect(hwnd(), &r);
      ::MoveWindow(hwnd(), r.left + offset->x, r.top + offset->y, r.right - r.left, r.bottom - r.top, TRUE);
      return LRESULT{0};
    }
    return CallDefault(WM_MOUSEMOVE, flags, lParam);
  });
  // The close button only hides the window; page and title stay for the next opening.
  SetCommandHandler(kGsCloseButtonId, [this] { ShowWindow(hwnd(), SW_HIDE); });
  // Each navigation replaces the document, so the style is applied again on every completion.
  SetControlEventHandler(kGsPageControlId, kDocumentComplete, [this](DISPPARAMS&) {
    if (m_pWebBrowser) ApplyDarkPageStyle(*m_pWebBrowser);
  });

  CGameDialog* game = m_gameWindow();
  // Without a game window, initialisation stops before anything is loaded or created.
  if (game == nullptr) return false;
  RECT gameRect{};
  GetWindowRect(game->hwnd(), &gameRect);
  MoveTo(GsWindowRect({gameRect.left, gameRect.top, gameRect.right, gameRect.bottom}));
  SetWindowLongPtrW(hwnd(), GWL_STYLE, GetWindowLongPtrW(hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
  // With SWP_NOMOVE and SWP_NOSIZE only the z-order changes.
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  PackedImage style;
  if (!LoadPackedImage(m_config, "config/style.png", style)) return false;
  const EdgeCuts cuts = CutEdgeSprites(m_config.GetEdgeImages(), m_config.GetGamePics());
  m_edges.Cut(style.bitmap(), cuts);
  // m_edgeSizes must be set before CreatePageArea and painting, which both size their pieces from
  // it.
  m_edgeSizes = EdgeSizesOf(cuts);
  // A page area that cannot be created fails initialisation. A close button that cannot be created
  // does not.
  if (!CreatePageArea(style.bitmap())) return false;
  CreateCloseButton(style.bitmap());
  return true;
}

bool CGSSystem::CreatePageArea(HBITMAP) {
  const Rect area = GsPageArea(m_edgeSizes);
  const RECT rect{area.left, area.top, area.right, area.bottom};
  m_pWebBrowser = std::make_unique<CWebBrowserEx>();
  if (!m_pWebBrowser->Create(L"", WS_CHILD | WS_VISIBLE | kPageControlStyle, rect, *this, kGsPageControlId)) {
    // Resetting leaves m_pWebBrowser null, which Navigate and the document-complete handler check
    // for.
    m_pWebBrowser.reset();
    return false;
  }
  m_pWebBrowser->Navigate(L"about:blank");
  m_pWebBrowser->AttachUIController(false);
  // The same origins as the game page's, the GS page's own among them: the GS page calls
  // the same object.
  if (CGameDialog* game = m_gameWindow()) {
    m_pWebBrowser->SetTrustedOrigins(PageScriptOrigins(game->GameUrl(), m_config.GetSettings()));
  }
  m_pWebBrowser->SetExternal(m_pCallback.get());
  m_pWebBrowser->put_Silent(true);
  return true;
}

bool CGSSystem::CreateCloseButton(HBITMAP style) {
  auto button = std::make_unique<CxSkinButton>();
  const RECT rect{kGsCloseButtonRect.left, kGsCloseButtonRect.top, kGsCloseButtonRect.right, kGsCloseButtonRect.bottom};
  // On failure the unique_ptr destroys the button here and m_pCloseButton keeps its old value.
  if (!button->Create(L"", WS_CHILD | WS_VISIBLE, rect, *this, kGsCloseButtonId)) return false;
  HBITMAP faces[3];
  // Three faces are cropped from the style bitmap at fixed rectangles. SetImages receives them
  // with the other three image slots left null.
  for (std::size_t i = 0; i < 3; ++i) {
    const Rect& f = kGsCloseButtonFaces[i];
    faces[i] = CropBitmap(style, f.left, f.top, f.Width(), f.Height());
  }
  button->SetImages(faces[0], faces[1], faces[2], nullptr, nullptr, nullptr, 0, 0, 0);
  button->SetButtonType(kGameButtonClose);
  m_pCloseButton = std::move(button);
  return true;
}

void CGSSystem::MoveTo(const Rect& place) {
  ::MoveWindow(hwnd(), place.left, place.top, place.Width(), place.Height(), TRUE);
}

void CGSSystem::Navigate(const std::string& url) {
  // The URL is converted from UTF-8. The call does nothing when there is no browser.
  if (m_pWebBrowser) m_pWebBrowser->Navigate(ToWide(url, CodePage::kUtf8).c_str());
}

void CGSSystem::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The frame pieces are recomputed from the current client size on every paint.
  m_edges.Paint(dc, GsFramePieces({client.right, client.bottom}, m_edgeSizes));
  const std::wstring title = ToWide(m_model.Title(), CodePage::kUtf8);
  HGDIOBJ oldFont = m_titleFont != nullptr ? SelectObject(dc, m_titleFont) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, static_cast<COLORREF>(kGsTitleColor));
  TextOutW(dc, kGsTitleOrigin.x, kGsTitleOrigin.y, title.c_str(), static_cast<int>(title.size()));
  // The previous font is put back before EndPaint, and only when one was selected.
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  EndPaint(hwnd(), &paint);
}

bool CGSSystem::GsWindowVisible() const {
  return IsWindowVisible(hwnd()) != FALSE;
}

bool CGSSystem::HasGameWindow() const {
  return m_gameWindow() != nullptr;
}

void CGSSystem::ShowGsButton() {
  if (CGameDialog* game = m_gameWindow()) game->ShowGsButton();
}

void CGSSystem::SetGsButtonBlink(bool on) {
  if (CGameDialog* game = m_gameWindow()) {
    // Nothing happens when there is no game window or it has no GS button.
    if (CxSkinButton* button = game->FindButtonByType(kGameButtonGs)) button->SetBlink(on);
  }
}

void CGSSystem::RedrawGsWindow() {
  // Erasing TRUE makes the next WM_PAINT redraw the whole client area.
  InvalidateRect(hwnd(), nullptr, TRUE);
}
