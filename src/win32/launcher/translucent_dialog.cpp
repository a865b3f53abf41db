#include "win32/launcher/translucent_dialog.h"

#include <cstring>

#include "core/launcher/geometry.h"
#include "core/launcher/translucent_placement.h"
#include "win32/app/start_trace.h"
#include "win32/launcher/standard_dialog.h"

namespace {

// A 32-bit DIB section of the picture with premultiplied alpha, as layered windows take
// it; see-through pixels are black. Rows run bottom-up. Null when it cannot be made.
HBITMAP ComposePicture(Gdiplus::Bitmap& picture, SIZE size, HDC dc) {
  const int w = size.cx;
  const int h = size.cy;
  const int stride = ((w * 32 + 31) & ~31) / 8;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = w;
  format.bmiHeader.biHeight = h;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  format.bmiHeader.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(h);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr || bits == nullptr) {
    if (dib != nullptr) DeleteObject(dib);
    return nullptr;
  }
  std::memset(bits, 0, format.bmiHeader.biSizeImage);
  // GDI+ converts the picture into the DIB's own memory, top row last.
  Gdiplus::BitmapData target{};
  target.Width = static_cast<UINT>(w);
  target.Height = static_cast<UINT>(h);
  target.Stride = -stride;
  target.PixelFormat = PixelFormat32bppPARGB;
  target.Scan0 = static_cast<BYTE*>(bits) + static_cast<std::size_t>(stride) * static_cast<std::size_t>(h - 1);
  Gdiplus::Rect area(0, 0, w, h);
  if (picture.LockBits(&area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                       &target) == Gdiplus::Ok) {
    picture.UnlockBits(&target);
  }
  GdiFlush();
  return dib;
}

}  // namespace

CTranslucentDialog::CTranslucentDialog(int templateId, std::unique_ptr<Gdiplus::Bitmap> picture, Window* owner)
    : Dialog(templateId, owner), m_pBackground(std::move(picture)) {}

CTranslucentDialog::~CTranslucentDialog() {
  delete m_pStandardDlg;
  m_pStandardDlg = nullptr;
  if (m_opaqueBrush != nullptr) DeleteObject(m_opaqueBrush);
  m_pBackground.reset();
}

SIZE CTranslucentDialog::PictureSize() const {
  if (!m_pBackground || m_pBackground->GetLastStatus() != Gdiplus::Ok) return {0, 0};
  return {static_cast<LONG>(m_pBackground->GetWidth()), static_cast<LONG>(m_pBackground->GetHeight())};
}

bool CTranslucentDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  const LayeredWindowApi api = LayeredApi();
  m_opaque = api.updateLayeredWindow == nullptr;
  SetHandlers();
  PlaceAndCreatePartner();
  m_blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  OnInitTranslucent();
  UpdateLayeredView();
  TraceStartStep("picture pushed");
  return true;
}

void CTranslucentDialog::PlaceAndCreatePartner() {
  const SIZE picture = PictureSize();
  RECT now{};
  GetWindowRect(hwnd(), &now);
  Rect placed = RectAt(now.left, now.top, {picture.cx, picture.cy});
  if (m_bCenterWindow) {
    // The frame the template's style would give the window, though it loses it below.
    RECT outer{0, 0, picture.cx, picture.cy};
    AdjustWindowRect(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)), FALSE);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    placed = CenteredTranslucentRect({picture.cx, picture.cy}, {outer.right - outer.left, outer.bottom - outer.top},
                                     {work.left, work.top, work.right, work.bottom});
  }

  m_pStandardDlg = CreateStandardDialog();
  if (m_pStandardDlg != nullptr && m_pStandardDlg->CreateModeless()) ShowWindow(m_pStandardDlg->hwnd(), SW_SHOW);
  TraceStartStep("control window made");

  const LONG_PTR style = GetWindowLongPtrW(hwnd(), GWL_STYLE);
  SetWindowLongPtrW(hwnd(), GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_POPUP);
  // Its WM_MOVE and WM_SIZE bring the control window along.
  MoveWindow(hwnd(), placed.left, placed.top, placed.Width(), placed.Height(), TRUE);
}

void CTranslucentDialog::SetHandlers() {
  // The pushed image stays through moves; an opaque window paints its picture here.
  SetMessageHandler(WM_ERASEBKGND, [this](WPARAM wParam, LPARAM) {
    if (m_opaque) {
      if (HBRUSH picture = OpaqueBackground()) {
        RECT client{};
        GetClientRect(hwnd(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, picture);
      }
    }
    return LRESULT{TRUE};
  });
  SetMessageHandler(WM_MOVE, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallDefault(WM_MOVE, wParam, lParam);
    if (m_pStandardDlg != nullptr && m_pStandardDlg->hwnd() != nullptr) {
      SetWindowPos(m_pStandardDlg->hwnd(), nullptr, static_cast<short>(LOWORD(lParam)),
                   static_cast<short>(HIWORD(lParam)), 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return result;
  });
  // Each time the picture appears, the control window is laid on top of it again. The
  // system keeps an owned window above its owner anyway; window systems that stack the
  // picture's surface by the order of showing (as Wine's does) need the control window
  // shown after it.
  SetMessageHandler(WM_WINDOWPOSCHANGED, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallDefault(WM_WINDOWPOSCHANGED, wParam, lParam);
    const auto* change = reinterpret_cast<const WINDOWPOS*>(lParam);
    if ((change->flags & SWP_SHOWWINDOW) != 0) TraceStartStep("picture window shown");
    HWND controls = m_pStandardDlg != nullptr ? m_pStandardDlg->hwnd() : nullptr;
    if ((change->flags & SWP_SHOWWINDOW) != 0 && controls != nullptr && IsWindowVisible(controls)) {
      ShowWindow(controls, SW_HIDE);
      ShowWindow(controls, SW_SHOWNA);
    }
    return result;
  });
  // Restoring the picture from the taskbar brings back a control window minimised with it.
  SetMessageHandler(WM_SIZE, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallDefault(WM_SIZE, wParam, lParam);
    HWND controls = m_pStandardDlg != nullptr ? m_pStandardDlg->hwnd() : nullptr;
    if (controls == nullptr) return result;
    if (wParam == SIZE_RESTORED && IsIconic(controls)) ShowWindow(controls, SW_SHOWNOACTIVATE);
    SetWindowPos(controls, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    return result;
  });
  // A press on the picture drags the pair: the control window follows the moves.
  SetMessageHandler(WM_LBUTTONDOWN, [this](WPARAM wParam, LPARAM lParam) {
    if (m_bDragMove) SendMessageW(hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    return CallDefault(WM_LBUTTONDOWN, wParam, lParam);
  });
}

void CTranslucentDialog::UpdateLayeredView() {
  const SIZE size = PictureSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  if (m_opaque) {
    InvalidateRect(hwnd(), nullptr, TRUE);
    return;
  }
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
  if ((exStyle & WS_EX_LAYERED) == 0) SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);

  HDC windowDc = GetDC(hwnd());
  HDC memoryDc = CreateCompatibleDC(windowDc);
  RECT window{};
  GetWindowRect(hwnd(), &window);
  POINT destination{window.left, window.top};
  if (HBITMAP image = ComposePicture(*m_pBackground, size, windowDc)) {
    HGDIOBJ old = SelectObject(memoryDc, image);
    POINT source{0, 0};
    SIZE extent = size;
    if (UpdateLayeredWindowFunction update = LayeredApi().updateLayeredWindow) {
      update(hwnd(), windowDc, &destination, &extent, memoryDc, &source, 0, &m_blend, ULW_ALPHA);
    }
    SelectObject(memoryDc, old);
    DeleteObject(image);
  }
  DeleteDC(memoryDc);
  ReleaseDC(hwnd(), windowDc);
}

HBRUSH CTranslucentDialog::OpaqueBackground() {
  if (m_opaqueBrush != nullptr) return m_opaqueBrush;
  const SIZE size = PictureSize();
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  // Premultiplied colour is the picture laid over black.
  HBITMAP image = ComposePicture(*m_pBackground, size, screen);
  ReleaseDC(nullptr, screen);
  if (image == nullptr) return nullptr;
  m_opaqueBrush = CreatePatternBrush(image);
  // The brush keeps its own copy of the bitmap.
  DeleteObject(image);
  return m_opaqueBrush;
}
