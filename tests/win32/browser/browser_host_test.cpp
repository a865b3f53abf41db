/*
 * Runs the browser wrapper inside a real modal dialog, with OLE set up for each test. The dialog
 * creates a CWebBrowserEx, sends it to a local address and records what each call returned. When
 * BeforeNavigate2 for that address arrives through the window's control-event table, it cancels
 * the navigation, measures the host and control windows, and closes. A timer ends the dialog if
 * the event never comes. Further tests check that put_Silent reaches the control, that deleting
 * the wrapper removes the control window, and that a wrapper without a control refuses its calls.
 */
#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>
#include <wrl/client.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "win32/browser/variant_text.h"
#include "win32/browser/web_browser_ex.h"
#include "win32/framework/dialog.h"

namespace {

constexpr int kControlId = 170;
constexpr RECT kArea{12, 34, 412, 284};
// The test only needs the navigation to start. It is cancelled in BeforeNavigate2, so the page is
// never loaded.
constexpr wchar_t kPageUrl[] = L"http://127.0.0.1:9/game.html";
constexpr UINT_PTR kDeadlineTimer = 1;
constexpr UINT kDeadlineMilliseconds = 10000;

RECT WindowAreaIn(HWND window, HWND reference) {
  RECT area{};
  GetWindowRect(window, &area);
  // Passing two points maps the rectangle's top-left and bottom-right corners from screen
  // coordinates to the reference window's client coordinates.
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

// Left, top, right, bottom: comparable and printable.
std::array<LONG, 4> Edges(const RECT& area) {
  return {area.left, area.top, area.right, area.bottom};
}

// The game window's set-up of its page area, in a dialog of ours. The dialog runs until
// BeforeNavigate2 of the page reaches its handler, or ends at the deadline.
class BrowserDialog : public Dialog {
 public:
  BrowserDialog() : Dialog(IDD_GAME_WINDOW, nullptr) {}

  std::unique_ptr<CWebBrowserEx> browser;
  bool created = false;
  bool attached = false;
  bool silentSet = false;
  bool navigated = false;
  bool timedOut = false;
  std::vector<std::wstring> urlsSeen;
  // Read from outside, through the windows, while the page was on its way.
  RECT hostArea{};
  RECT controlArea{};
  RECT resizedControlArea{};
  bool controlVisible = false;

 protected:
  bool OnInitDialog() override {
    SetControlEventHandler(kControlId, DISPID_BEFORENAVIGATE2, [this](DISPPARAMS& event) { OnBeforeNavigate(event); });
    SetMessageHandler(WM_TIMER, [this](WPARAM id, LPARAM) {
      if (id == kDeadlineTimer) {
        timedOut = true;
        EndDialog(IDABORT);
      }
      return LRESULT{0};
    });
    SetTimer(hwnd(), kDeadlineTimer, kDeadlineMilliseconds, nullptr);

    browser = std::make_unique<CWebBrowserEx>();
    created = browser->Create(L"", WS_CHILD | WS_VISIBLE | 0x1000, kArea, *this, kControlId);
    if (!created) {
      EndDialog(IDABORT);
      return true;
    }
    // The result of this first navigation is not kept; only the later navigation to the page is
    // recorded.
    browser->Navigate(L"about:blank");
    attached = browser->AttachUIController(false);
    navigated = browser->Navigate(kPageUrl);
    silentSet = browser->put_Silent(true);
    return true;
  }

 private:
  // BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel), last first.
  void OnBeforeNavigate(DISPPARAMS& event) {
    // Any other argument count is ignored, so the indices 5 and 0 used below always stay in range.
    if (event.cArgs != 7) return;
    urlsSeen.emplace_back(TextOf(event.rgvarg[5]));
    // Only the test page's own navigation ends the dialog. about:blank and any other address are
    // just recorded.
    if (urlsSeen.back() != kPageUrl) return;
    // Nothing is listening on the address: the navigation is not needed beyond this.
    if (event.rgvarg[0].vt == (VT_BOOL | VT_BYREF)) *event.rgvarg[0].pboolVal = VARIANT_TRUE;
    // Measuring here, while the page is still on its way, captures the layout the wrapper set up
    // when it was created.
    Measure();
    EndDialog(IDOK);
  }

  void Measure() {
    HWND host = GetDlgItem(hwnd(), kControlId);
    // The host window's first child is the control's own window, which is measured relative to the
    // host.
    HWND control = GetWindow(host, GW_CHILD);
    hostArea = WindowAreaIn(host, hwnd());
    controlArea = WindowAreaIn(control, host);
    controlVisible = IsWindowVisible(control) != FALSE;
    // Resizing the host to 200 by 100 must take the control along with it; the control's size is
    // read back right after.
    MoveWindow(host, 0, 0, 200, 100, TRUE);
    resizedControlArea = WindowAreaIn(control, host);
  }
};

class BrowserHost : public ::testing::Test {
 protected:
  // The control needs OLE on the test thread, so each test initialises it before running and
  // uninitialises it afterwards.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void TearDown() override { OleUninitialize(); }
};

TEST_F(BrowserHost, ActivatesTheControlAtItsRectangleAndRoutesItsNavigationToTheWindow) {
  BrowserDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.timedOut);
  ASSERT_TRUE(dialog.created);
  EXPECT_TRUE(dialog.attached);
  EXPECT_TRUE(dialog.navigated);
  EXPECT_TRUE(dialog.silentSet);
  ASSERT_FALSE(dialog.urlsSeen.empty());
  EXPECT_EQ(dialog.urlsSeen.back(), kPageUrl);

  EXPECT_EQ(Edges(dialog.hostArea), Edges(kArea));
  // The control fills the host. For kArea that is 0, 0 to 400, 250 in the host's coordinates.
  EXPECT_EQ(Edges(dialog.controlArea), Edges({0, 0, kArea.right - kArea.left, kArea.bottom - kArea.top}));
  EXPECT_TRUE(dialog.controlVisible);
  EXPECT_EQ(Edges(dialog.resizedControlArea), Edges({0, 0, 200, 100}));

  // The window went with the dialog, and the control with it; the wrapper outlives both.
  EXPECT_EQ(dialog.browser->hwnd(), nullptr);
  // With the dialog gone, the wrapper holds no control, and Navigate returns false.
  EXPECT_EQ(dialog.browser->GetControlUnknown(), nullptr);
  EXPECT_FALSE(dialog.browser->Navigate(kPageUrl));
}

TEST_F(BrowserHost, SilentModeReachesTheControl) {
  // put_Silent goes by dispatch id; the control's own interface tells what it took.
  class SilentDialog : public Dialog {
   public:
    SilentDialog() : Dialog(IDD_GAME_WINDOW, nullptr) {}
    VARIANT_BOOL before = VARIANT_TRUE;
    VARIANT_BOOL after = VARIANT_FALSE;

   protected:
    bool OnInitDialog() override {
      CWebBrowser browser;
      // Created without WS_VISIBLE, because only the silent flag matters in this test.
      if (browser.Create(L"", WS_CHILD, kArea, *this, kControlId)) {
        Microsoft::WRL::ComPtr<IWebBrowser2> control;
        browser.GetControlUnknown()->QueryInterface(IID_PPV_ARGS(&control));
        control->get_Silent(&before);
        browser.put_Silent(true);
        control->get_Silent(&after);
      }
      EndDialog(IDOK);
      return true;
    }
  };
  SilentDialog dialog;
  dialog.DoModal();
  // A new control starts out not silent, so the change to true can only have come from put_Silent.
  EXPECT_EQ(dialog.before, VARIANT_FALSE);
  EXPECT_EQ(dialog.after, VARIANT_TRUE);
}

TEST_F(BrowserHost, DeletingTheWrapperTakesTheControlWindowAway) {
  class ShortLivedDialog : public Dialog {
   public:
    ShortLivedDialog() : Dialog(IDD_GAME_WINDOW, nullptr) {}
    bool created = false;
    bool controlWindowLeft = true;

   protected:
    bool OnInitDialog() override {
      auto browser = std::make_unique<CWebBrowserEx>();
      created = browser->Create(L"", WS_CHILD | WS_VISIBLE, kArea, *this, kControlId) &&
                browser->AttachUIController(false) && browser->Navigate(kPageUrl);
      // Resetting the wrapper while the dialog still lives must destroy the control window, so the
      // id lookup no longer finds it.
      browser.reset();
      controlWindowLeft = GetDlgItem(hwnd(), kControlId) != nullptr;
      EndDialog(IDOK);
      return true;
    }
  };
  ShortLivedDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.created);
  EXPECT_FALSE(dialog.controlWindowLeft);
}

TEST_F(BrowserHost, AWrapperWithoutAControlDoesNothing) {
  CWebBrowserEx browser;
  // A default-constructed wrapper has no control, so each call fails and get_Document gives null.
  EXPECT_FALSE(browser.AttachUIController(false));
  EXPECT_FALSE(browser.Navigate(kPageUrl));
  EXPECT_FALSE(browser.put_Silent(true));
  EXPECT_EQ(browser.get_Document(), nullptr);
}

}  // namespace
