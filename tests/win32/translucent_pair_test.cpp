// The translucent window pair in this process: closing either window ends both, and on a
// system without the layered-window functions the picture still shows, on opaque windows.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <ole2.h>
// Last of the three.
#include <gdiplus.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "png_writer.h"
#include "resource_ids.h"
#include "support/window_probe.h"
#include "temp_dir.h"
#include "win32/launcher/standard_dialog.h"
#include "win32/launcher/translucent_dialog.h"

namespace {

constexpr COLORREF kKey = RGB(0, 255, 0);

// Reads one pixel from a device context for the whole screen and releases that context before
// returning, so repeated probes do not hold screen DCs.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

// Each channel may differ by at most 2 either way: RGB(0,0,101) matches RGB(0,0,100), but
// RGB(0,0,103) does not.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// Control window whose layered-attribute function can be withheld: with layered false the override
// returns nullptr instead of the base class's function.
class TestControls : public CStandardDialog {
 public:
  TestControls(Window* owner, bool layered) : CStandardDialog(IDD_LAUNCHER_CONTROLS, kKey, owner), layered_(layered) {}

 protected:
  SetLayeredWindowAttributesFunction LayeredAttributesFunction() const override {
    return layered_ ? CStandardDialog::LayeredAttributesFunction() : nullptr;
  }

 private:
  bool layered_;
};

// Picture window that builds a TestControls instead of the base control window and publishes both
// handles once translucent setup runs.
class TestPicture : public CTranslucentDialog {
 public:
  TestPicture(std::unique_ptr<Gdiplus::Bitmap> picture, bool layered)
      : CTranslucentDialog(IDD_LAUNCHER, std::move(picture), nullptr), layered_(layered) {}

  // Null until CreateStandardDialog has produced the control window.
  HWND Controls() const { return m_pStandardDlg != nullptr ? m_pStandardDlg->hwnd() : nullptr; }
  // Atomic because OnInitTranslucent writes it on the dialog's thread while Run's driver thread
  // polls it.
  std::atomic<HWND> shownWindow = nullptr;
  std::atomic<HWND> shownControls = nullptr;

 protected:
  // Passing layered_ down means both windows lose the layered functions together;
  // SetTranslucentDialog links the controls back to this window.
  CStandardDialog* CreateStandardDialog() override {
    auto* controls = new TestControls(this, layered_);
    controls->SetTranslucentDialog(this);
    return controls;
  }
  void OnInitTranslucent() override {
    shownWindow = hwnd();
    shownControls = Controls();
  }
  // An empty LayeredWindowApi replaces the base class's API when layered_ is false.
  LayeredWindowApi LayeredApi() const override {
    return layered_ ? CTranslucentDialog::LayeredApi() : LayeredWindowApi{};
  }

 private:
  bool layered_;
};

class TranslucentPair : public ::testing::Test {
 protected:
  // GDI+ is started once for the whole suite, before any Bitmap is built, and the token is kept
  // for TearDownTestSuite.
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr), Gdiplus::Ok);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken); }

  // 64 x 48: the left half opaque red, the right half blue at alpha 128, the bottom rows
  // fully see-through.
  std::unique_ptr<Gdiplus::Bitmap> Picture() {
    // Row-major order, so pixel (x, y) is at index y * 64 + x; rows 40 to 47 are all zero alpha.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (y >= 40) {
          pixels.push_back({0, 0, 0, 0});
        } else {
          pixels.push_back(x < 32 ? Rgba{200, 0, 0, 255} : Rgba{0, 0, 200, 128});
        }
      }
    }
    const auto file = dir.Write(L"picture.png", EncodePng(64, 48, pixels));
    return std::make_unique<Gdiplus::Bitmap>(file.c_str());
  }

  // Runs the pair; `check` runs on another thread once both windows are shown, and then
  // the control window is cancelled. Returns the modal result.
  template <typename Check>
  INT_PTR Run(TestPicture& pair, Check check) {
    // A second thread is needed because DoModal blocks this one in its message loop until the
    // dialog ends.
    std::thread driver([&] {
      // If the pair never shows, the driver records a failure and returns without posting the
      // cancel.
      if (!WaitUntil([&] {
            HWND w = pair.shownWindow;
            HWND c = pair.shownControls;
            return w != nullptr && c != nullptr && IsWindowVisible(w) && IsWindowVisible(c);
          })) {
        ADD_FAILURE() << "the pair did not show";
        return;
      }
      check(pair.shownWindow.load(), pair.shownControls.load());
      // Posted rather than sent, since the driver is not the window's thread; the IDCANCEL click
      // becomes DoModal's result.
      PostMessageW(pair.shownControls, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    const INT_PTR result = pair.DoModal();
    // Joined only after DoModal returns, so the check lambda and its captures have finished before
    // Run returns.
    driver.join();
    return result;
  }

  static ULONG_PTR gdiplusToken;
  TempDir dir;
};

ULONG_PTR TranslucentPair::gdiplusToken = 0;

TEST_F(TranslucentPair, CancellingTheControlWindowEndsBoth) {
  TestPicture pair(Picture(), true);
  HWND window = nullptr;
  HWND controls = nullptr;
  EXPECT_EQ(Run(pair,
                [&](HWND w, HWND c) {
                  window = w;
                  controls = c;
                }),
            IDCANCEL);
  // Only the control window received the cancel, yet both handles must be destroyed.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(controls));
}

TEST_F(TranslucentPair, WithoutLayeredWindowsThePictureShowsOpaque) {
  TestPicture pair(Picture(), false);
  Run(pair, [](HWND window, HWND controls) {
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(GetWindowLongW(controls, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    RECT r{};
    GetWindowRect(window, &r);
    // Without layering, the window still takes the picture's 64 x 48 size.
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 48);
    // The picture over black, through the control window that covers it.
    const struct {
      int x, y;
      COLORREF colour;
    } probes[] = {{8, 8, RGB(200, 0, 0)}, {56, 8, RGB(0, 0, 100)}, {8, 44, RGB(0, 0, 0)}};
    for (const auto& p : probes) {
      COLORREF seen = 0;
      // Retries because painting can lag; seen keeps the last value read for the failure message.
      WaitUntil([&] { return Near(seen = ScreenPixel(r.left + p.x, r.top + p.y), p.colour); });
      EXPECT_TRUE(Near(seen, p.colour)) << p.x << "," << p.y << ": " << std::hex << seen;
    }
  });
}

}  // namespace
