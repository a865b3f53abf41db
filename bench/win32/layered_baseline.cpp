// The floor for the launcher's start: the least a Windows program of our own does to show
// a translucent picture. It decodes the PNG file named on its command line with GDI+,
// makes a popup window of the picture's size centred on the work area, pushes the picture
// with per-pixel alpha and waits until it is closed.
#include <windows.h>
// After windows.h, which it builds on.
#include <ole2.h>
// Last of the three.
#include <gdiplus.h>
#include <shellapi.h>

#include <memory>

#include "win32/app/start_trace.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

void PushPicture(HWND window, Gdiplus::Bitmap& picture, POINT origin) {
  const int w = static_cast<int>(picture.GetWidth());
  const int h = static_cast<int>(picture.GetHeight());
  BITMAPINFO format{};
  format.bmiHeader = {sizeof format.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  Gdiplus::BitmapData target{static_cast<UINT>(w), static_cast<UINT>(h), w * 4, PixelFormat32bppPARGB, bits, 0};
  Gdiplus::Rect area(0, 0, w, h);
  if (picture.LockBits(&area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                       &target) == Gdiplus::Ok) {
    picture.UnlockBits(&target);
  }
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, image);
  SIZE size{w, h};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UpdateLayeredWindow(window, screen, &origin, &size, memory, &source, 0, &blend, ULW_ALPHA);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(image);
  ReleaseDC(nullptr, screen);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  TraceStartStep("entry point");
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 2) return 2;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  int result = 0;
  {
    auto picture = std::make_unique<Gdiplus::Bitmap>(arguments[1]);
    if (picture->GetLastStatus() != Gdiplus::Ok) return 1;
    TraceStartStep("picture read");
    WNDCLASSW kind{};
    kind.lpfnWndProc = WindowProc;
    kind.hInstance = instance;
    kind.lpszClassName = L"cg.bench.layered";
    RegisterClassW(&kind);
    const int w = static_cast<int>(picture->GetWidth());
    const int h = static_cast<int>(picture->GetHeight());
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const POINT origin{work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2};
    HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, kind.lpszClassName, L"baseline", WS_POPUP, origin.x,
                                  origin.y, w, h, nullptr, nullptr, instance, nullptr);
    TraceStartStep("window made");
    PushPicture(window, *picture, origin);
    TraceStartStep("picture pushed");
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    result = static_cast<int>(message.wParam);
  }
  Gdiplus::GdiplusShutdown(token);
  LocalFree(arguments);
  return result;
}
