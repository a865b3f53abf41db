// The script bridge on real windows in this process: the client object's GetIDsOfNames
// and Invoke called with the argument blocks a script engine builds, driving a game window
// made from the sample distribution and its GS window; and the IP-echo request against
// loopback servers of the test's own.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <ole2.h>
// The browser control events the GS window's controller listens to.
#include <exdispid.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/fake_html_document.h"
#include "browser/fake_web_browser.h"
#include "core/browser/gs_opener.h"
#include "core/browser/gs_url.h"
#include "core/browser/page_call_router.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/packed/launcher_config.h"
#include "core/ui_ids.h"
#include "distribution.h"
#include "game_distribution.h"
#include "support/loopback_http_server.h"
#include "temp_dir.h"
#include "win32/browser/game_dialog_callback.h"
#include "win32/browser/gs_system.h"
#include "win32/browser/gs_window_host.h"
#include "win32/common/process.h"
#include "win32/common/text.h"
#include "win32/framework/message_loop.h"
#include "win32/gamewindow/client_identity_source.h"
#include "win32/gamewindow/game_dialog.h"
#include "win32/packed/mapped_file.h"

namespace {

// Delivers what is queued for this thread through our message filters, within a bound.
void Pump() {
  MSG message;
  for (int i = 0; i < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (!PreTranslateThroughWindows(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// One script argument as a script engine passes it: strings as BSTRs, numbers as VT_I4.
struct Arg {
  Arg(const wchar_t* value) : isText(true), text(value) {}
  Arg(int value) : number(value) {}
  bool isText = false;
  std::wstring text;
  int number = 0;
};

// The argument block of a call with `args`, last argument first.
class ScriptCall {
 public:
  explicit ScriptCall(const std::vector<Arg>& args) {
    values_.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      VARIANT& v = values_[args.size() - 1 - i];
      VariantInit(&v);
      if (args[i].isText) {
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(args[i].text.c_str());
      } else {
        v.vt = VT_I4;
        v.lVal = args[i].number;
      }
    }
  }
  ~ScriptCall() {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  DISPPARAMS* Parameters() {
    parameters_ = {values_.data(), nullptr, static_cast<UINT>(values_.size()), 0};
    return &parameters_;
  }

 private:
  std::vector<VARIANT> values_;
  DISPPARAMS parameters_{};
};

// The application object's part between the windows, made of the same pieces the program
// uses: the page-call router, the GS window slot and its opener. The opener is watched, so
// that a test can tell what the game window asked of it.
class Windows : public GsWindowOpener {
 private:
  const LauncherConfig& config_;

 public:
  explicit Windows(const LauncherConfig& config) : config_(config) {}

  std::unique_ptr<CGameDialog> game;
  PageCallRouter router;
  GsWindowSlot slot{config_, router, [this] { return game.get(); }};
  std::optional<GsOpener> opener;
  std::vector<std::string> gsCalls;

  CGSSystem* gs() const { return slot.Get(); }

  void OpenGsWindow(int serverNumber) override {
    gsCalls.push_back("open " + std::to_string(serverNumber));
    opener->OpenGsWindow(serverNumber);
  }
  void HideGsWindow() override {
    gsCalls.push_back("hide");
    opener->HideGsWindow();
  }
};

class ScriptBridge : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  static void TearDownTestSuite() { OleUninitialize(); }

  // Settings the test changes in the sample's.
  virtual std::vector<std::pair<std::string, std::string>> Changes() const { return {}; }

  void SetUp() override {
    const auto path = dir.Write(L"game.exe", PackedClient(GameDistribution({}, Changes())));
    ASSERT_TRUE(LoadConfigurationFromProgramFile(path.c_str(), programFile, config));
    windows.opener.emplace(windows.slot, config.GetSettings().gsurl);
    windows.game = std::make_unique<CGameDialog>(config, windows.router, windows);
    windows.game->SetGameUrl("http://127.0.0.1:9/game.html");
    windows.router.SetGameWindow(&windows.game->Model());
    ASSERT_TRUE(windows.game->CreateModeless());
    Pump();
  }

  void TearDown() override {
    windows.slot.Reset();
    windows.router.SetGameWindow(nullptr);
    windows.game.reset();
  }

  void Call(const wchar_t* method, const std::vector<Arg>& args) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(method)};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(callback.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    ScriptCall call(args);
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(callback.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, call.Parameters(), &result, nullptr,
                              nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    Pump();
  }

  HWND game() const { return windows.game->hwnd(); }
  CxSkinButton* Button(int type) const { return windows.game->FindButtonByType(type); }

  TempDir dir;
  MappedFile programFile;
  LauncherConfig config;
  Windows windows{config};
  GameDialogCallback callback{windows.router};
};

TEST_F(ScriptBridge, NamesItsThreeMethods) {
  const struct {
    const wchar_t* name;
    HRESULT result;
    DISPID id;
  } cases[] = {
      {L"JsCallClient", S_OK, 100},     {L"getGsName", S_OK, 101},        {L"getNewMsg", S_OK, 102},
      {L"jscallclient", E_NOTIMPL, -1}, {L"ClientCallJs", E_NOTIMPL, -1},
  };
  for (const auto& c : cases) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID id = -1;
    EXPECT_EQ(callback.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), c.result);
    EXPECT_EQ(id, c.id);
  }
}

TEST_F(ScriptBridge, LinkCommandsSetTheButtonsLinks) {
  Call(L"JsCallClient", {L"4", L"http://127.0.0.1:8000/pay2.html", 0});
  EXPECT_EQ(Button(kGameButtonPageLink)->Model().LinkUrl(), "http://127.0.0.1:8000/pay2.html");
  // Longer than the link field: left as it was.
  Call(L"JsCallClient", {L"4", (L"http://a.example/" + std::wstring(300, L'x')).c_str(), 0});
  EXPECT_EQ(Button(kGameButtonPageLink)->Model().LinkUrl(), "http://127.0.0.1:8000/pay2.html");

  EXPECT_FALSE(IsWindowVisible(Button(kGameButtonGs)->hwnd()));
  Call(L"JsCallClient", {L"8", L"http://127.0.0.1:8000/gs-link.html", 0});
  EXPECT_EQ(Button(kGameButtonGs)->Model().LinkUrl(), "http://127.0.0.1:8000/gs-link.html");
  EXPECT_TRUE(IsWindowVisible(Button(kGameButtonGs)->hwnd()));
}

TEST_F(ScriptBridge, FullScreenCommandsAndForwardedFunctionKeys) {
  const RECT before = [&] {
    RECT r{};
    GetWindowRect(game(), &r);
    return r;
  }();
  Call(L"JsCallClient", {L"10", 5, 0});
  RECT r{};
  GetWindowRect(game(), &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
  Call(L"JsCallClient", {L"10", 4, 0});
  GetWindowRect(game(), &r);
  EXPECT_EQ(r.right - r.left, before.right - before.left);
  EXPECT_EQ(r.bottom - r.top, before.bottom - before.top);

  // F5 goes to its window until the page asks for function keys (command 3); then the
  // window takes it for the page.
  MSG f5{game(), WM_KEYDOWN, VK_F5, 1, 0, {}};
  f5.time = GetTickCount();
  EXPECT_FALSE(PreTranslateThroughWindows(f5));
  Call(L"JsCallClient", {L"3"});
  MSG up{game(), WM_KEYUP, VK_F5, 1, 0, {}};
  PreTranslateThroughWindows(up);
  EXPECT_TRUE(PreTranslateThroughWindows(f5));
  // The command number must be a string: a number does nothing.
  Call(L"JsCallClient", {1});
  EXPECT_TRUE(IsWindowVisible(game()));
  Call(L"JsCallClient", {L"1"});
  EXPECT_FALSE(IsWindowVisible(game())) << "command 1 did not end the window";
}

TEST_F(ScriptBridge, ServerCommandLoadsTheGsPageInTheBackground) {
  Call(L"JsCallClient", {L"6", L",North", 0});
  EXPECT_TRUE(windows.gsCalls.empty());
  Call(L"JsCallClient", {L"6", L"12,North", 0});
  EXPECT_EQ(windows.gsCalls, (std::vector<std::string>{"open 12", "hide"}));
  ASSERT_NE(windows.gs(), nullptr);
  EXPECT_FALSE(IsWindowVisible(windows.gs()->hwnd()));
}

TEST_F(ScriptBridge, GsNameIsSetOnceAndNewMessagesBlinkTheGsButton) {
  windows.OpenGsWindow(0);
  ASSERT_NE(windows.gs(), nullptr);
  Call(L"getGsName", {L"一区 North"});
  EXPECT_EQ(windows.gs()->Title(), "一区 North");
  EXPECT_TRUE(IsWindowVisible(Button(kGameButtonGs)->hwnd()));
  Call(L"getGsName", {L"South"});
  EXPECT_EQ(windows.gs()->Title(), "一区 North");

  windows.HideGsWindow();
  Call(L"getNewMsg", {L"hello"});
  EXPECT_TRUE(Button(kGameButtonGs)->Model().Blinking());
  windows.OpenGsWindow(0);
  Call(L"getNewMsg", {L"hello"});
  EXPECT_FALSE(Button(kGameButtonGs)->Model().Blinking());

  // The GS button stops the blinking when it opens the window.
  windows.HideGsWindow();
  Call(L"getNewMsg", {L"hello"});
  ASSERT_TRUE(Button(kGameButtonGs)->Model().Blinking());
  SendMessageW(game(), WM_COMMAND, MAKEWPARAM(GameButtonControlId(kGameButtonGs), BN_CLICKED), 0);
  EXPECT_FALSE(Button(kGameButtonGs)->Model().Blinking());
  EXPECT_TRUE(IsWindowVisible(windows.gs()->hwnd()));
}

// Whether the game window's flashing timer runs; the check stops it.
bool FlashTimerRan(HWND window) {
  return KillTimer(window, kFlashTimerId) != FALSE;
}

TEST_F(ScriptBridge, CommandNineFlashesOnlyWhileAnotherWindowIsInFrontUntilTheGameIsActivated) {
  ShowWindow(game(), SW_SHOW);
  SetForegroundWindow(game());
  Pump();
  ASSERT_EQ(GetForegroundWindow(), game());
  Call(L"JsCallClient", {L"9"});
  EXPECT_FALSE(windows.game->Model().Flashing());
  EXPECT_FALSE(FlashTimerRan(game())) << "flashing while the player looks at the game";

  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  Pump();
  ASSERT_EQ(GetForegroundWindow(), other);
  Call(L"JsCallClient", {L"9"});
  EXPECT_TRUE(windows.game->Model().Flashing());

  // Activating the game window (a taskbar click, Alt+Tab) ends it.
  SetForegroundWindow(game());
  Pump();
  EXPECT_FALSE(windows.game->Model().Flashing());
  EXPECT_FALSE(FlashTimerRan(game())) << "the flashing outlived the activation";
  DestroyWindow(other);
}

TEST_F(ScriptBridge, FullScreenCommandWhileHiddenByTheBossKeyKeepsTheWindowHidden) {
  ShowWindow(game(), SW_SHOW);
  SendMessageW(game(), WM_HOTKEY, kBossKeyHotkeyId, 0);
  ASSERT_FALSE(IsWindowVisible(game()));
  Call(L"JsCallClient", {L"10", 5, 0});
  EXPECT_FALSE(IsWindowVisible(game())) << "the page brought the hidden window back";
  SendMessageW(game(), WM_HOTKEY, kBossKeyHotkeyId, 0);
  EXPECT_TRUE(IsWindowVisible(game()));
  RECT r{};
  GetWindowRect(game(), &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
}

// What the GS window's controller does for a document loaded into a browser double.
bool GsDocumentGetsTheClientObject(CGSSystem& gs, const wchar_t* url) {
  FakeDocument* document = FakeDocument_New(nullptr, nullptr, TRUE);
  FakeBrowser* browser = FakeBrowser_New(reinterpret_cast<IDispatch*>(FakeDocument_Face(document)));
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  address.bstrVal = SysAllocString(url);
  VARIANT arguments[2]{};
  arguments[1].vt = VT_DISPATCH;
  arguments[1].pdispVal = reinterpret_cast<IDispatch*>(FakeBrowser_Face(browser));
  arguments[0].vt = VT_VARIANT | VT_BYREF;
  arguments[0].pvarVal = &address;
  DISPPARAMS parameters{arguments, nullptr, 2, 0};
  gs.Browser()->UIController().Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr,
                                      nullptr, nullptr);
  bool handedOut = false;
  if (IDocHostUIHandler* handler = FakeDocument_UIHandler(document)) {
    IDispatch* external = nullptr;
    handedOut = handler->GetExternal(&external) == S_OK && external != nullptr;
    if (external != nullptr) external->Release();
  }
  VariantClear(&address);
  FakeBrowser_Delete(browser);
  FakeDocument_Delete(document);
  return handedOut;
}

TEST_F(ScriptBridge, GsPageOfItsOwnOriginGetsTheClientObjectAndAnotherOriginDoesNot) {
  windows.OpenGsWindow(0);
  ASSERT_NE(windows.gs(), nullptr);
  ASSERT_NE(windows.gs()->Browser(), nullptr);
  const std::wstring gsUrl = ToWide(GsPageUrl(config.GetSettings().gsurl, 12), CodePage::kUtf8);
  EXPECT_TRUE(GsDocumentGetsTheClientObject(*windows.gs(), gsUrl.c_str()));
  EXPECT_TRUE(GsDocumentGetsTheClientObject(*windows.gs(), L"http://127.0.0.1:9/frame.html"));
  EXPECT_FALSE(GsDocumentGetsTheClientObject(*windows.gs(), L"http://ads.example.net/gs.html"));
}

// The IP-echo server of the sample's settings stays silent.
class SlowEchoServer : public ScriptBridge {
 protected:
  std::vector<std::pair<std::string, std::string>> Changes() const override {
    return {{"ipEchoUrl", silent.Url("/ip")}};
  }
  LoopbackHttpServer silent{LoopbackHttpServer::kSilent};
};

TEST_F(SlowEchoServer, IdentityRequestLeavesTheWindowAnswering) {
  const ULONGLONG start = GetTickCount64();
  Call(L"JsCallClient", {L"7"});
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(game(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &answer), 0);
  EXPECT_LT(GetTickCount64() - start, 1000u) << "the window waited for the echo server";
  // The answer comes once the bound has run out, and the window takes it.
  MSG message;
  bool answered = false;
  const ULONGLONG deadline = GetTickCount64() + 4 * kIpEchoTotalMs;
  while (!answered && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == kIdentityReplyMessage) answered = true;
      DispatchMessageW(&message);
    }
  }
  EXPECT_TRUE(answered) << "no identity answer within the bound";
  silent.Stop();
}

TEST(PublicAddress, ReadFromTheEchoPage) {
  LoopbackHttpServer server;
  server.Set("/ip",
             {.body = "<html>\r\n<body>Your address: [203.0.113.9]</body>\r\n</html>\r\n", .contentType = "text/html"});
  server.Set("/none", {.body = "no address here\r\n", .contentType = "text/html"});
  EXPECT_EQ(FetchPublicAddress(server.Url("/ip")), "203.0.113.9");
  EXPECT_EQ(FetchPublicAddress(server.Url("/none")), std::nullopt);
  EXPECT_EQ(FetchPublicAddress(""), std::nullopt);
}

TEST(PublicAddress, ASilentServerHoldsTheRequestOnlyForTheBound) {
  LoopbackHttpServer silent(LoopbackHttpServer::kSilent);
  std::optional<std::string> address = "unset";
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread request([&] {
    address = FetchPublicAddress(silent.Url("/ip"));
    SetEvent(done);
  });
  // The bound is a few seconds; WinINet's own default would wait far longer than this.
  const DWORD waited = WaitForSingleObject(done, 4 * kIpEchoTimeoutMs);
  EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0)) << "the request outlived its bound";
  // Should it still wait, the server's end lets it go.
  silent.Stop();
  request.join();
  CloseHandle(done);
  EXPECT_EQ(address, std::nullopt);
  EXPECT_GE(silent.Connections(), 1);
}

TEST(AdapterAddress, FirstAdapterIsRead) {
  // The machine's adapters are not known here; only that the list can be read.
  EXPECT_TRUE(FirstAdapterAddress().has_value());
}

}  // namespace
