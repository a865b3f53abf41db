// Starts a packed copy of the client with the sample distribution, which opens the
// launcher, and drives the launcher from outside as the player and the window system
// would: its placement and look on screen, its buttons, dragging, minimising, closing, the
// start in the tray and the hand-over of the game address.

#include <gtest/gtest.h>
// Before windows.h, which would bring the old socket interface.
#include <windows.h>
#include <winsock2.h>
// After windows.h, which they build on.
#include <ole2.h>
#include <shellapi.h>
// Last of the three.
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/launcher/launcher_controls.h"
#include "core/launcher/launcher_model.h"
#include "core/launcher/translucent_placement.h"
#include "core/packed/launcher_config.h"
#include "core/ui_ids.h"
#include "distribution.h"
#include "support/loopback_http_server.h"
#include "support/running_client.h"
#include "support/window_probe.h"
#include "temp_dir.h"
#include "test_signing_key.h"
#include "win32/common/process.h"
#include "win32/common/text.h"

namespace {

const wchar_t kTitle[] = L"示例游戏客户端";
// What lies beneath the launcher: a window of the test's own in this colour.
constexpr COLORREF kBeneath = RGB(40, 120, 200);

std::filesystem::path SampleConfigDir() {
  return (std::filesystem::path(OwnProgramPath().value()).parent_path() / CG_SAMPLE_CONFIG_FROM_TESTS)
      .lexically_normal();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("sample settings lack " + from);
  return text.replace(at, from.size(), to);
}

// The sample's settings without the desktop shortcut, its launcher page replaced by
// `page` when given.
std::string LauncherSettings(const std::string& page = {}) {
  const Bytes sample = ReadFileBytes(SampleConfigDir() / "cg.txt");
  std::string text(sample.begin(), sample.end());
  text = Replace(text, "\nBoLihk=1\n", "\nBoLihk=0\n");
  if (!page.empty()) text = Replace(text, "url=http://127.0.0.1:8000/launcher.html", "url=" + page);
  return text;
}

Items SampleDistribution(const std::string& settings) {
  Items items;
  for (const auto& entry : std::filesystem::directory_iterator(SampleConfigDir())) {
    const std::string name = entry.path().filename().string();
    items.emplace_back("config/" + name, name == "cg.txt" ? ToBytes(settings) : ReadFileBytes(entry.path()));
  }
  return items;
}

Rect ClientRectOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

struct Colour {
  int r, g, b;
};

void PrintTo(const Colour& c, std::ostream* out) {
  *out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

Colour ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Equal up to the rounding of premultiplied alpha.
bool Near(const Colour& a, const Colour& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// A picture's pixel laid over `beneath`.
Colour Over(const Gdiplus::Color& top, COLORREF beneath) {
  const auto blend = [&](int front, int back) { return (front * top.GetA() + back * (255 - top.GetA()) + 127) / 255; };
  return {blend(top.GetR(), GetRValue(beneath)), blend(top.GetG(), GetGValue(beneath)),
          blend(top.GetB(), GetBValue(beneath))};
}

// A plain window of one colour over the whole screen, with its own thread to paint it.
class BackdropWindow {
 public:
  BackdropWindow() {
    thread_ = std::thread([this] {
      WNDCLASSW kind{};
      kind.lpfnWndProc = DefWindowProcW;
      kind.hInstance = GetModuleHandleW(nullptr);
      kind.hbrBackground = CreateSolidBrush(kBeneath);
      kind.lpszClassName = L"cg.test.backdrop";
      RegisterClassW(&kind);
      window_ = CreateWindowExW(0, kind.lpszClassName, L"backdrop", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                kind.hInstance, nullptr);
      threadId_ = GetCurrentThreadId();
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      DestroyWindow(window_);
    });
    WaitUntil([&] { return threadId_ != 0; });
    UpdateWindow(window_);
  }
  ~BackdropWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return window_; }

 private:
  std::thread thread_;
  HWND window_ = nullptr;
  std::atomic<DWORD> threadId_ = 0;
};

class LauncherProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr), Gdiplus::Ok);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken); }

  void SetUp() override {
    const Bytes settings = ToBytes(LauncherSettings());
    ASSERT_TRUE(config.LoadIniData(settings));
    ASSERT_TRUE(config.ParseConfig());
  }

  void TearDown() override { client.Kill(); }

  // Starts the packed client with `arguments`.
  void Launch(const std::string& settings, const std::wstring& arguments = {}) {
    const auto program = dir.Write(L"launcher.exe", PackedClient(SampleDistribution(settings)));
    ASSERT_TRUE(client.Start(program, arguments, dir.path()));
  }

  // Launches and waits for both launcher windows, shown unless `hidden`.
  void Start(const std::string& settings, const std::wstring& arguments = {}, bool hidden = false) {
    ASSERT_NO_FATAL_FAILURE(Launch(settings, arguments));
    ASSERT_TRUE(WaitUntil([&] {
      FindLauncher();
      return picture != nullptr && controls != nullptr &&
             (hidden || (IsWindowVisible(picture) && IsWindowVisible(controls)));
    })) << "no launcher";
  }

  bool Ours(HWND window) const { return client.Ours(window); }

  void FindLauncher(const std::wstring& title = kTitle) {
    picture = controls = nullptr;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && ClassOf(w) == L"#32770" && GetWindow(w, GW_OWNER) == nullptr && TextOf(w) == title) picture = w;
    }
    for (HWND w = GetTopWindow(nullptr); picture != nullptr && w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && ClassOf(w) == L"#32770" && GetWindow(w, GW_OWNER) == picture) controls = w;
    }
  }

  // A visible window of ours owned by the control window: a message box.
  HWND FindBox() const {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == controls) return w;
    }
    return nullptr;
  }

  void Click(int id) const { PostMessageW(GetDlgItem(controls, id), BM_CLICK, 0, 0); }

  bool Ended() const { return client.Ended(); }

  // The control window lies exactly over the picture's client area. Both are read together,
  // so that a move between two reads cannot fail the check.
  void ExpectPairInStep() const {
    Rect seen, under;
    WaitUntil([&] { return (seen = RectOf(controls)) == (under = ClientRectOnScreen(picture)); });
    EXPECT_EQ(seen, under);
  }

  Size PictureSize() const {
    Gdiplus::Bitmap main((SampleConfigDir() / "main1.png").c_str());
    return {static_cast<int>(main.GetWidth()), static_cast<int>(main.GetHeight())};
  }

  static ULONG_PTR gdiplusToken;
  LauncherConfig config;
  TempDir dir;
  RunningClient client;
  HWND picture = nullptr;
  HWND controls = nullptr;
};

ULONG_PTR LauncherProgram::gdiplusToken = 0;

TEST_F(LauncherProgram, OpensCentredAtThePicturesSizeShowingItOverWhatLiesBeneath) {
  BackdropWindow backdrop;
  Start(LauncherSettings());
  const Size size = PictureSize();
  RECT outer{0, 0, size.width, size.height};
  AdjustWindowRect(&outer, DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, FALSE);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const Rect expected = CenteredTranslucentRect(size, {outer.right - outer.left, outer.bottom - outer.top},
                                                {work.left, work.top, work.right, work.bottom});
  EXPECT_EQ(RectOf(picture), expected);
  EXPECT_NE(GetWindowLongW(picture, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_NE(GetWindowLongW(controls, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  ExpectPairInStep();

  // Points of the picture that no control covers: opaque, half see-through at the soft
  // border, and the see-through corner, where the backdrop shows through both windows.
  Gdiplus::Bitmap main((SampleConfigDir() / "main1.png").c_str());
  std::vector<POINT> probes;
  const auto find = [&](auto wanted, POINT start, POINT step) {
    for (POINT p = start; p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
         p = {p.x + step.x, p.y + step.y}) {
      Gdiplus::Color c;
      main.GetPixel(p.x, p.y, &c);
      if (wanted(c.GetA())) return probes.push_back(p);
    }
    ADD_FAILURE() << "the sample picture has no such pixel";
  };
  find([](int a) { return a == 255; }, {20, 20}, {1, 1});
  find([](int a) { return a > 60 && a < 200; }, {size.width / 2, 0}, {0, 1});
  find([](int a) { return a == 0; }, {0, size.height - 1}, {1, -1});
  for (const POINT& p : probes) {
    Gdiplus::Color c;
    main.GetPixel(p.x, p.y, &c);
    // Without a compositing manager on its X server, Wine lays a layered window's partly
    // see-through pixels over black, and cuts its fully see-through ones out of the window.
    // So the pushed image shows exactly: premultiplied colour, and the backdrop where the
    // picture and the control window's key colour are both see-through.
    const Colour wanted = Over(c, c.GetA() == 0 ? kBeneath : RGB(0, 0, 0));
    Colour seen{};
    WaitUntil([&] { return Near(seen = ScreenPixel(expected.left + p.x, expected.top + p.y), wanted); });
    EXPECT_TRUE(Near(seen, wanted)) << "at " << p.x << "," << p.y << " alpha " << int(c.GetA()) << ": "
                                    << testing::PrintToString(seen) << " instead of " << testing::PrintToString(wanted);
  }

  // The page area shows its placeholder colour: no page engine here completes a document.
  const Rect page = PlanLauncherControls(config.GetLinks()).back().pageRect;
  const Colour placeholder{GetRValue(kPagePlaceholderColor), GetGValue(kPagePlaceholderColor),
                           GetBValue(kPagePlaceholderColor)};
  const Rect controlsRect = RectOf(controls);
  EXPECT_TRUE(Near(ScreenPixel(controlsRect.left + page.left + 5, controlsRect.top + page.top + 5), placeholder));
  HWND pageControl = GetDlgItem(controls, kLauncherFirstPageControlId);
  ASSERT_NE(pageControl, nullptr);
  EXPECT_FALSE(IsWindowVisible(pageControl));
}

TEST_F(LauncherProgram, LinkButtonsSitAtTheirPlacesWithTheirFaces) {
  Start(LauncherSettings());
  const Rect origin = RectOf(controls);
  struct Seen {
    int id;
    Rect rect;
    bool operator<(const Seen& o) const {
      return std::tie(id, rect.left, rect.top) < std::tie(o.id, o.rect.left, o.rect.top);
    }
  };
  std::vector<Seen> seen;
  for (HWND c = GetWindow(controls, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(c).c_str(), L"Button") == 0 && IsWindowVisible(c)) {
      seen.push_back({GetDlgCtrlID(c), RectOf(c).Offset(-origin.left, -origin.top)});
    }
  }
  // Each button has its normal face's size at its link's place.
  std::vector<Seen> wanted;
  std::vector<std::string> faces;
  for (const LauncherControl& c : PlanLauncherControls(config.GetLinks())) {
    if (c.kind != LauncherControl::Kind::kLinkButton) continue;
    const std::string face = LinkNormalImageName(c.linkNumber).substr(std::string("config/").size());
    Gdiplus::Bitmap image((SampleConfigDir() / face).c_str());
    wanted.push_back({c.controlId, RectAt(c.origin.x, c.origin.y,
                                          {static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())})});
    faces.push_back(face);
  }
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(faces[i]);
    const auto at = std::find_if(seen.begin(), seen.end(),
                                 [&](const Seen& s) { return s.id == wanted[i].id && s.rect == wanted[i].rect; });
    ASSERT_NE(at, seen.end()) << "no button " << wanted[i].id << " at its place";
    // The face's middle, on screen.
    Gdiplus::Bitmap image((SampleConfigDir() / faces[i]).c_str());
    const int x = wanted[i].rect.Width() / 2;
    const int y = wanted[i].rect.Height() / 2;
    Gdiplus::Color c;
    image.GetPixel(x, y, &c);
    const Colour expected{c.GetR(), c.GetG(), c.GetB()};
    Colour shown{};
    WaitUntil([&] {
      return Near(shown = ScreenPixel(origin.left + wanted[i].rect.left + x, origin.top + wanted[i].rect.top + y),
                  expected);
    });
    EXPECT_TRUE(Near(shown, expected)) << testing::PrintToString(shown) << " instead of "
                                       << testing::PrintToString(expected);
  }
}

TEST_F(LauncherProgram, APressOnThePictureDragsBothWindows) {
  Start(LauncherSettings());
  const Rect before = RectOf(picture);
  // (20, 20) of the sample picture is opaque and no control covers it.
  const POINT press{before.left + 20, before.top + 20};
  const POINT to{press.x + 40, press.y + 30};
  const auto input = [](DWORD flags, POINT at) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    event.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    event.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &event, sizeof event);
  };
  input(0, press);
  input(MOUSEEVENTF_LEFTDOWN, press);
  // The move loop follows the pointer once it runs: move until the window follows.
  POINT at = press;
  WaitUntil([&] {
    at = {at.x == to.x ? to.x - 1 : to.x, to.y};
    input(0, at);
    return RectOf(picture).left != before.left;
  });
  input(0, to);
  input(MOUSEEVENTF_LEFTUP, to);
  // Wine sometimes hands the move loop a late copy of the last wiggle, one pixel left of
  // the end, after the end itself: the picture stops at either.
  const auto draggedToTheEnd = [&](const Rect& r) {
    return r == before.Offset(40, 30) || r == before.Offset(39, 30);
  };
  Rect after;
  EXPECT_TRUE(WaitUntil([&] { return draggedToTheEnd(after = RectOf(picture)); }))
      << "the picture is at " << after.left << "," << after.top << ", dragged from " << before.left << ","
      << before.top;
  ExpectPairInStep();
}

TEST_F(LauncherProgram, MinimiseHidesBoth) {
  BackdropWindow backdrop;
  Start(LauncherSettings());
  const Rect shown = RectOf(picture);
  Click(kLauncherMinimizeCommand);
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(picture) && IsIconic(controls); }));
  // Where the launcher was, the backdrop shows again: neither window is left there.
  const Colour beneath{GetRValue(kBeneath), GetGValue(kBeneath), GetBValue(kBeneath)};
  for (const POINT& p : {POINT{shown.left + 20, shown.top + 20}, POINT{shown.left + 300, shown.top + 200}}) {
    Colour seen{};
    EXPECT_TRUE(WaitUntil([&] { return Near(seen = ScreenPixel(p.x, p.y), beneath); })) << testing::PrintToString(seen);
  }
}

TEST_F(LauncherProgram, ClosesOnlyWhenTheQuestionIsAnsweredOk) {
  Start(LauncherSettings());
  // Enter and Escape, at either window and at a button, act as neither OK nor cancel: had
  // one acted, the launcher would be gone by the time the click behind them is handled.
  for (HWND target : {controls, picture, GetDlgItem(controls, kLauncherCloseCommand)}) {
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) PostMessageW(target, WM_KEYDOWN, key, 1);
  }
  const auto ask = [&](int answer) {
    Click(kLauncherCloseCommand);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindBox()) != nullptr; })) << "no question";
    const MessageBoxSeen seen = ReadMessageBox(box);
    EXPECT_EQ(seen.caption, L"示例游戏");
    EXPECT_EQ(seen.Texts(), std::vector<std::wstring>{L"确定要退出游戏吗？"});
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  };
  ask(IDCANCEL);
  EXPECT_TRUE(client.Running());
  EXPECT_TRUE(IsWindowVisible(picture));
  EXPECT_TRUE(IsWindowVisible(controls));

  ask(IDOK);
  // No game address: the program ends without a game window.
  ASSERT_TRUE(Ended());
  EXPECT_EQ(client.ExitCode(), 0u);
}

TEST_F(LauncherProgram, StartedAtLogonItWaitsInTheTray) {
  Start(LauncherSettings(), L"/autorun", true);
  ASSERT_TRUE(WaitUntil([&] { return HasTrayIcon(controls); })) << "no tray icon";
  EXPECT_FALSE(IsWindowVisible(picture));
  EXPECT_FALSE(IsWindowVisible(controls));

  // Other icons' clicks and other mouse messages change nothing.
  PostMessageW(controls, kTrayCallbackMessage, kTrayIconId + 1, WM_LBUTTONUP);
  PostMessageW(controls, kTrayCallbackMessage, kTrayIconId, WM_MOUSEMOVE);
  PostMessageW(controls, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(picture) && IsWindowVisible(controls); }));
  EXPECT_TRUE(WaitUntil([&] { return !HasTrayIcon(controls); }));
}

TEST_F(LauncherProgram, TheTrayMenuExitsWithoutAGameWindow) {
  Start(LauncherSettings(), L"/autorun", true);
  ASSERT_TRUE(WaitUntil([&] { return HasTrayIcon(controls); })) << "no tray icon";
  PostMessageW(controls, kTrayCallbackMessage, kTrayIconId, WM_RBUTTONUP);
  HWND menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && IsWindowVisible(w) && ClassOf(w) == L"#32768") menu = w;
    }
    return menu != nullptr;
  })) << "no menu";
  // Its one entry, chosen with the keys, ends the program: no game address, no game window.
  PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(Ended());
}

TEST_F(LauncherProgram, ItsPageHandsOverTheGameAddressAndTheGameWindowOpensOnIt) {
  // The page itself navigates to the marker and the address: its control reports that
  // navigation before it happens, which is where the launcher takes the address.
  LoopbackHttpServer site;
  site.Serve("/game.html", ToBytes("<html><body>game</body></html>"));
  const std::string game = "http://127.0.0.1:" + std::to_string(site.port()) + "/game.html?server=3";
  Launch(LauncherSettings("client://loadgame|" + game));
  // The launcher hands over at its page control's first navigation and closes at once.
  HWND gameWindow = nullptr;
  bool layeredLeft = true;
  ASSERT_TRUE(WaitUntil([&] {
    gameWindow = nullptr;
    layeredLeft = false;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (!Ours(w) || ClassOf(w) != L"#32770") continue;
      if ((GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
        layeredLeft = true;
      } else if (IsWindowVisible(w) && TextOf(w) == kTitle) {
        gameWindow = w;
      }
    }
    return gameWindow != nullptr && !layeredLeft;
  })) << "no game window, or the launcher is still there";
  // The game window's page asks the site for the address handed over.
  EXPECT_TRUE(WaitUntil([&] { return site.Requested("/game.html?server=3"); })) << "the game page was not asked for";
}

// A self-update from a loopback server as the update's files see it: the program alone in
// the test's folder, which is also the current directory, and the application-data folder
// (where downloads go) elsewhere.
class SelfUpdate : public LauncherProgram {
 protected:
  static constexpr char kNewTitle[] = "示例游戏客户端 新版";

  void SetUp() override {
    LauncherProgram::SetUp();
    if (const wchar_t* previous = _wgetenv(L"APPDATA")) previousAppData = previous;
    // Inherited by the program, its script and the program the script starts.
    SetEnvironmentVariableW(L"APPDATA", appData.path().c_str());
    ASSERT_FALSE(key.updateKey().empty()) << "no P-256 keys from CNG";
    // Released once the launcher is seen, so the program cannot update before it shows.
    site.Hold();
  }
  void TearDown() override {
    LauncherProgram::TearDown();
    SetEnvironmentVariableW(L"APPDATA", previousAppData.empty() ? nullptr : previousAppData.c_str());
  }

  // The sample's settings with the update server on `site`, version `version` and `title`.
  std::string Settings(const std::string& version, const std::string& title) const {
    std::string text = LauncherSettings();
    text = Replace(text, "\nport=8000\n", "\nport=" + std::to_string(site.port()) + "\n");
    text = Replace(text, "\nversion=1.0\n", "\nversion=" + version + "\nupdateKey=" + key.updateKey() + "\n");
    return Replace(text, "\ntitle=示例游戏客户端\n", "\ntitle=" + title + "\n");
  }

  // Offers `program` as version 1.1 with `signature`.
  void Offer(const Bytes& program, const std::string& signature) {
    site.Serve("/update/version.txt", ToBytes("1.1\r\n"));
    site.Serve("/update/client.exe", program);
    site.Serve("/update/client.exe.sig", ToBytes(signature));
  }

  std::vector<std::wstring> Names(const std::filesystem::path& folder) const {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().wstring());
    return names;
  }

  std::filesystem::path Program() const { return dir.path() / L"launcher.exe"; }

  TempDir appData;
  std::wstring previousAppData;
  TestSigningKey key;
  LoopbackHttpServer site;
};

TEST_F(SelfUpdate, ASignedNewerProgramReplacesTheRunningOneAndItsLauncherOpens) {
  const Bytes newer = PackedClient(SampleDistribution(Settings("1.1", kNewTitle)));
  Offer(newer, key.Sign("1.1", newer));
  Start(Settings("1.0", "示例游戏客户端"));
  const Bytes older = ReadFileBytes(Program());
  ASSERT_NE(Sha256(older), Sha256(newer));

  site.Release();
  // The old program ends itself; its script swaps the files and starts the new one.
  ASSERT_TRUE(Ended()) << "the old program did not end";
  const std::wstring newTitle = ToWide(kNewTitle, CodePage::kUtf8);
  HWND newPicture = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND w = GetTopWindow(nullptr); w != nullptr && newPicture == nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (ClassOf(w) == L"#32770" && GetWindow(w, GW_OWNER) == nullptr && TextOf(w) == newTitle) newPicture = w;
    }
    return newPicture != nullptr;
  })) << "the new program's launcher did not appear";
  client.Adopt(newPicture);
  ASSERT_TRUE(WaitUntil([&] {
    FindLauncher(newTitle);
    return picture != nullptr && controls != nullptr && IsWindowVisible(picture) && IsWindowVisible(controls);
  })) << "the new launcher is not shown";

  EXPECT_EQ(Sha256(ReadFileBytes(Program())), Sha256(newer));
  // The new program removed the script and the old program on its start; the download
  // moved into the program's place.
  EXPECT_EQ(Names(dir.path()), std::vector<std::wstring>{L"launcher.exe"});
  EXPECT_TRUE(Names(appData.path()).empty());
  // It asked again and found itself up to date: still running.
  EXPECT_TRUE(client.Running());
}

TEST_F(SelfUpdate, WithABadSignatureTheOldProgramStaysAndItsLauncherStaysOpen) {
  const Bytes newer = PackedClient(SampleDistribution(Settings("1.1", kNewTitle)));
  std::string signature = key.Sign("1.1", newer);
  ASSERT_EQ(signature.size(), 64u);
  signature[10] ^= 0x01;
  Offer(newer, signature);
  Start(Settings("1.0", "示例游戏客户端"));
  const Bytes older = ReadFileBytes(Program());

  site.Release();
  // The check is over once the signature was fetched and the rejected download removed.
  ASSERT_TRUE(WaitUntil([&] { return site.Requested("/update/client.exe.sig") && Names(appData.path()).empty(); }))
      << "the update check did not finish";
  EXPECT_TRUE(client.Running()) << "the program ended";
  EXPECT_TRUE(IsWindowVisible(picture));
  EXPECT_TRUE(IsWindowVisible(controls));
  EXPECT_TRUE(ReadFileBytes(Program()) == older) << "the program file changed";
  EXPECT_EQ(Names(dir.path()), std::vector<std::wstring>{L"launcher.exe"});
}

}  // namespace
