// The launcher's page control hands over the game address only for its top-level
// document's navigations: a real browser control hosted in a dialog of ours, its
// BeforeNavigate2 events read as the launcher reads them into the launcher's model, and a
// double of a frame's browser object for the events of a frame (no HTML engine here makes
// real frames).

#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/launcher/launcher_model.h"
#include "core/ui_ids.h"
#include "fake_web_browser.h"
#include "resource_ids.h"
#include "win32/browser/web_browser_ex.h"
#include "win32/framework/control_event_sink.h"
#include "win32/framework/dialog.h"
#include "win32/launcher/page_navigation.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr RECT kArea{40, 70, 440, 360};
constexpr UINT_PTR kDeadlineTimer = 1;
constexpr UINT kDeadlineMilliseconds = 10000;
constexpr char kMarker[] = "client://loadgame|";
constexpr wchar_t kFrameTarget[] = L"client://loadgame|http://127.0.0.1:9/frame-game.html";
constexpr wchar_t kPageTarget[] = L"client://loadgame|http://127.0.0.1:9/game.html";

// The launcher's view, reduced to the hand-over and the close that follows it.
class HandOverView : public LauncherView {
 public:
  std::vector<std::string> handedOver;
  bool closed = false;

  bool StartUpdateWorker() override { return true; }
  void SetTitle(const std::string&) override {}
  bool CreateLinkButton(const LauncherControl&) override { return true; }
  bool CreatePageControl(const LauncherControl&) override { return true; }
  void ShowPageControls() override {}
  void SetGameUrl(const std::string& url) override { handedOver.push_back(url); }
  void Close() override { closed = true; }
  void Minimize() override {}
  void Hide() override {}
  void Show() override {}
  bool Confirm(const Confirmation&) override { return false; }
  void AddTrayIcon() override {}
  void RemoveTrayIcon() override {}
  void ShowTrayMenu(const std::string&) override {}
};

// BeforeNavigate2's seven arguments, last first, as the browser control passes them: the
// browser object that navigates, the URL and the target frame's name in VARIANTs passed by
// reference, and the cancel flag by reference.
class BeforeNavigate2Arguments {
 public:
  BeforeNavigate2Arguments(IDispatch* browser, const wchar_t* url, const wchar_t* frameName) {
    for (VARIANT& v : arguments_) VariantInit(&v);
    for (VARIANT& v : values_) VariantInit(&v);
    values_[0].vt = VT_BSTR;
    values_[0].bstrVal = SysAllocString(url);
    values_[1].vt = VT_BSTR;
    values_[1].bstrVal = SysAllocString(frameName);
    arguments_[6].vt = VT_DISPATCH;
    arguments_[6].pdispVal = browser;
    arguments_[5].vt = VT_VARIANT | VT_BYREF;
    arguments_[5].pvarVal = &values_[0];
    arguments_[3].vt = VT_VARIANT | VT_BYREF;
    arguments_[3].pvarVal = &values_[1];
    arguments_[0].vt = VT_BOOL | VT_BYREF;
    arguments_[0].pboolVal = &cancel_;
  }
  ~BeforeNavigate2Arguments() {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  BeforeNavigate2Arguments(const BeforeNavigate2Arguments&) = delete;
  BeforeNavigate2Arguments& operator=(const BeforeNavigate2Arguments&) = delete;

  DISPPARAMS Parameters(UINT count = 7) { return {arguments_ + (7 - count), nullptr, count, 0}; }
  VARIANT& Browser() { return arguments_[6]; }

 private:
  VARIANT arguments_[7];
  VARIANT values_[2];
  VARIANT_BOOL cancel_ = VARIANT_FALSE;
};

// The launcher's page control in a dialog: the frame's event first, through an event sink
// like the one the control site connects, then the control's own navigation to the marker.
class CaptureDialog : public Dialog {
 public:
  CaptureDialog() : Dialog(IDD_LAUNCHER_CONTROLS, nullptr), model(view, settings, kMarker, {}, "", false) {}

  HandOverView view;
  LauncherSettings settings;
  LauncherModel model;
  std::unique_ptr<CWebBrowserEx> browser;
  FakeBrowser* frame = nullptr;
  bool created = false;
  bool timedOut = false;
  std::vector<std::string> handedOverAfterFrame;
  std::vector<std::pair<std::string, PageNavigation>> seen;

 protected:
  bool OnInitDialog() override {
    SetControlEventHandler(kLauncherFirstPageControlId, DISPID_BEFORENAVIGATE2, [this](DISPPARAMS& event) {
      const std::optional<BeforeNavigate2Event> read = ReadBeforeNavigate2(event, browser->GetControlUnknown());
      if (!read) return;
      seen.emplace_back(read->url, read->source);
      model.OnBeforeNavigate(kLauncherFirstPageControlId, read->url, read->source);
      if (view.closed) {
        // Nothing listens at the address; the navigation is not needed beyond this.
        if (event.rgvarg[0].vt == (VT_BOOL | VT_BYREF)) *event.rgvarg[0].pboolVal = VARIANT_TRUE;
        EndDialog(IDOK);
      }
    });
    SetMessageHandler(WM_TIMER, [this](WPARAM id, LPARAM) {
      if (id == kDeadlineTimer) {
        timedOut = true;
        EndDialog(IDABORT);
      }
      return LRESULT{0};
    });
    SetTimer(hwnd(), kDeadlineTimer, kDeadlineMilliseconds, nullptr);

    browser = std::make_unique<CWebBrowserEx>();
    created = browser->Create(L"", WS_CHILD, kArea, *this, kLauncherFirstPageControlId);
    if (!created) {
      EndDialog(IDABORT);
      return true;
    }
    // A frame of the page (an advertisement) navigates itself to the marker.
    auto* sink = new ControlEventSink(DIID_DWebBrowserEvents2, hwnd(), kLauncherFirstPageControlId);
    BeforeNavigate2Arguments frameEvent(FakeBrowser_Face(frame), kFrameTarget, L"ad");
    DISPPARAMS parameters = frameEvent.Parameters();
    sink->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    sink->Release();
    handedOverAfterFrame = view.handedOver;
    // Then the page itself does.
    browser->Navigate(L"about:blank");
    browser->Navigate(kPageTarget);
    return true;
  }
};

class LauncherCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    frame = FakeBrowser_New(nullptr);
  }
  void TearDown() override {
    FakeBrowser_Delete(frame);
    OleUninitialize();
  }

  FakeBrowser* frame = nullptr;
};

TEST_F(LauncherCapture, AFramesNavigationToTheMarkerHandsOverNothingThePagesOwnDoes) {
  CaptureDialog dialog;
  dialog.frame = frame;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.created);
  EXPECT_FALSE(dialog.timedOut) << "the page's own navigation never reached the model";
  EXPECT_TRUE(dialog.handedOverAfterFrame.empty());
  ASSERT_FALSE(dialog.seen.empty());
  EXPECT_EQ(dialog.seen.front(), std::make_pair(std::string("client://loadgame|http://127.0.0.1:9/frame-game.html"),
                                                PageNavigation::kOther));
  // The control's own event names the control as the navigating browser, through whichever
  // of its interfaces it passes.
  EXPECT_EQ(dialog.seen.back(), std::make_pair(std::string("client://loadgame|http://127.0.0.1:9/game.html"),
                                               PageNavigation::kTopDocument));
  EXPECT_EQ(dialog.view.handedOver, std::vector<std::string>{"http://127.0.0.1:9/game.html"});
  EXPECT_EQ(FakeBrowser_Log(frame)->references, 0) << "the frame's browser object was kept";
}

TEST_F(LauncherCapture, OnlyTheControlsOwnBrowserObjectMakesTheTopDocumentsNavigation) {
  FakeBrowser* page = FakeBrowser_New(nullptr);
  IWebBrowser2* control = FakeBrowser_Face(page);
  const struct {
    const char* what;
    IDispatch* browser;
    bool byReference;
    UINT count;
    std::optional<PageNavigation> source;
  } cases[] = {
      {"the control", control, false, 7, PageNavigation::kTopDocument},
      {"the control by reference", control, true, 7, PageNavigation::kTopDocument},
      {"a frame's browser object", FakeBrowser_Face(frame), false, 7, PageNavigation::kOther},
      {"a frame's browser object by reference", FakeBrowser_Face(frame), true, 7, PageNavigation::kOther},
      {"no browser object", nullptr, false, 7, PageNavigation::kOther},
      {"too few arguments", control, false, 6, std::nullopt},
  };
  for (const auto& c : cases) {
    BeforeNavigate2Arguments event(c.browser, kPageTarget, L"");
    IDispatch* held = c.browser;
    if (c.byReference) {
      event.Browser().vt = VT_DISPATCH | VT_BYREF;
      event.Browser().ppdispVal = &held;
    }
    const std::optional<BeforeNavigate2Event> read = ReadBeforeNavigate2(event.Parameters(c.count), control);
    ASSERT_EQ(read.has_value(), c.source.has_value()) << c.what;
    if (!read) continue;
    EXPECT_EQ(read->source, *c.source) << c.what;
    EXPECT_EQ(read->url, "client://loadgame|http://127.0.0.1:9/game.html") << c.what;
  }
  EXPECT_EQ(FakeBrowser_Log(page)->references, 0);
  EXPECT_EQ(FakeBrowser_Log(frame)->references, 0);
  FakeBrowser_Delete(page);
}

}  // namespace
