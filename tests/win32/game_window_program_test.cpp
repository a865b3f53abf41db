// Starts a packed copy of the client whose settings open the game window at once (the
// sample distribution with firstUrl set) and drives the window from outside, as the
// player and the window system would: its placement, its buttons, its hit-testing, the
// frame it draws and the close confirmation.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <ole2.h>
// Last of the three.
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "client_run.h"
#include "core/gamewindow/edge_sprites.h"
#include "core/gamewindow/frame_hit_test.h"
#include "core/gamewindow/frame_layout.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/packed/launcher_config.h"
#include "core/ui_ids.h"
#include "distribution.h"
#include "game_distribution.h"
#include "png_writer.h"
#include "support/running_client.h"
#include "support/window_probe.h"
#include "temp_dir.h"
#include "win32/common/process.h"

namespace {

const wchar_t kGameTitle[] = L"示例游戏客户端";

// The folder of the running test program; the captured frame is saved in an artifacts folder
// beneath it.
std::filesystem::path TestProgramDir() {
  return std::filesystem::path(OwnProgramPath().value()).parent_path();
}

// The screen minus the areas the shell reserves. The maximised game window must fill exactly this
// rectangle, and the first restore is centred in it. If the call fails, r stays all zero.
Rect WorkArea() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

// One title-bar button, either seen on screen or predicted by the layout model. Equality and
// ordering cover every field, so two sorted lists compare as wholes.
struct ButtonSeen {
  int id;
  Rect rect;  // in the game window's coordinates
  bool visible;
  bool operator==(const ButtonSeen&) const = default;
  // Orders by id first, then by the corners, then by visibility. Sorting with it makes the
  // children's z-order irrelevant.
  bool operator<(const ButtonSeen& o) const {
    return std::tie(id, rect.left, rect.top, rect.right, rect.bottom, visible) <
           std::tie(o.id, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom, o.visible);
  }
};

// gtest finds this by argument-dependent lookup when it prints a mismatch, for example "7 at
// (10,0)-(38,26) hidden".
void PrintTo(const ButtonSeen& b, std::ostream* out) {
  *out << b.id << " at (" << b.rect.left << "," << b.rect.top << ")-(" << b.rect.right << "," << b.rect.bottom << ")"
       << (b.visible ? "" : " hidden");
}

// Walks only the direct children of the game window and keeps those of class Button, matched
// case-insensitively. Hidden buttons stay in the list with visible false, so a button that should
// be hidden is still checked for its place.
std::vector<ButtonSeen> ButtonsOf(HWND game) {
  std::vector<ButtonSeen> buttons;
  const Rect window = RectOf(game);
  for (HWND child = GetWindow(game, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(child).c_str(), L"Button") != 0) continue;
    // Screen rectangles are shifted by the window's top-left corner so they compare with the
    // layout model's window coordinates.
    buttons.push_back({GetDlgCtrlID(child), RectOf(child).Offset(-window.left, -window.top),
                       (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0});
  }
  std::sort(buttons.begin(), buttons.end());
  return buttons;
}

// Asks the window itself, as the system would, with screen coordinates packed into lParam. If the
// window hangs or the timeout passes, answer stays 0 and 0 is returned.
int HitTest(HWND game, int x, int y) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(game, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kTimeoutMs, &answer);
  return static_cast<int>(answer);
}

// The screen's pixels under `area`, row by row from the top.
std::vector<Rgba> Capture(const Rect& area) {
  const int w = area.Width();
  const int h = area.Height();
  BITMAPINFO format{};
  // The negative height makes a top-down DIB, so row 0 is the top. At 32 bits per pixel, rows have
  // no padding and pixel i starts at byte 4*i.
  format.bmiHeader = {sizeof format.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP shot = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, shot);
  BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  // Makes sure BitBlt has finished writing into bits before they are read below.
  GdiFlush();
  std::vector<Rgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  // DIB bytes come as blue, green, red, unused. They are reordered to red, green, blue, and alpha
  // is set to opaque.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i], 255};
  // The original bitmap goes back into the memory DC before the DC and the section are deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(shot);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Each test starts its own packed client in a fresh temporary folder. GDI+ is started once per
// suite, to read the sprite sheet.
class GameWindowProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr), Gdiplus::Ok);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken); }

  // Parses the same settings the packed client carries, so the expected edge sizes and button plan
  // come from the model rather than from copied numbers. Parsing must succeed before the plan is
  // computed.
  void SetUp() override {
    const Bytes settings = GameSettings();
    ASSERT_TRUE(config.LoadIniData(settings));
    ASSERT_TRUE(config.ParseConfig());
    edges = EdgeSizesOf(CutEdgeSprites(config.GetEdgeImages(), config.GetGamePics()));
    plan = PlanTitleBarButtons(config.GetGameButtons(), config.GetGamePics());

    const auto program = dir.Write(L"game.exe", PackedClient(GameDistribution()));
    ASSERT_TRUE(client.Start(program, {}, dir.path()));
    // The lambda stores the window it finds in game. The assertion stops the test if the window
    // never appears.
    ASSERT_TRUE(WaitUntil([&] { return (game = FindGameWindow()) != nullptr; })) << "no game window";
  }

  // Requiring visibility skips any hidden windows the client keeps.
  bool Ours(HWND window) const { return client.Ours(window) && IsWindowVisible(window); }

  HWND FindGameWindow() const {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      // Matches the dialog class and the exact caption. The first match in z-order wins.
      if (Ours(w) && ClassOf(w) == L"#32770" && TextOf(w) == kGameTitle) return w;
    }
    return nullptr;
  }

  // A message box the game window shows.
  HWND FindBox() const {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      // Any visible window owned by the game window other than the window itself: the close
      // confirmation.
      if (Ours(w) && w != game && GetWindow(w, GW_OWNER) == game) return w;
    }
    return nullptr;
  }

  HWND Button(int id) const { return GetDlgItem(game, id); }
  // Posting instead of sending returns at once, so the test is never held by the client's message
  // loop. Tests wait for the effect instead.
  void Click(int id) const { PostMessageW(Button(id), BM_CLICK, 0, 0); }

  // What the frame's model says the buttons look like in a window of `size`.
  std::vector<ButtonSeen> ExpectedButtons(Size size, bool maximized) const {
    const FrameLayout layout = LayoutFrame(size, maximized, edges, plan);
    // Maximised, the maximise button is hidden; restored, the restore button is. The GS button is
    // expected hidden in both states.
    const int hiddenType = maximized ? kGameButtonMaximize : kGameButtonRestore;
    std::vector<ButtonSeen> buttons;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const bool visible = plan[i].type != hiddenType && plan[i].type != kGameButtonGs;
      // layout.buttons runs in parallel with plan, index for index.
      buttons.push_back({plan[i].controlId, layout.buttons[i], visible});
    }
    std::sort(buttons.begin(), buttons.end());
    return buttons;
  }

  // The window has its new size before the buttons have their new places.
  void ExpectButtons(Size size, bool maximized) const {
    const std::vector<ButtonSeen> expected = ExpectedButtons(size, maximized);
    std::vector<ButtonSeen> seen;
    // The result of WaitUntil is ignored. The EXPECT_EQ below reports the last list seen, printed
    // through PrintTo.
    WaitUntil([&] { return (seen = ButtonsOf(game)) == expected; });
    EXPECT_EQ(seen, expected);
  }

  static ULONG_PTR gdiplusToken;
  LauncherConfig config;
  EdgeSizes edges;
  std::vector<TitleBarButton> plan;
  TempDir dir;
  RunningClient client;
  HWND game = nullptr;
};

ULONG_PTR GameWindowProgram::gdiplusToken = 0;

// The value is named after the file name SetUp gave the program, game.exe, under the current
// user's feature-control key.
TEST_F(GameWindowProgram, AsksForTheConfiguredBrowserEngineBeforeItsPageControlExists) {
  DWORD mode = 0;
  DWORD size = sizeof mode;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                         L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION",
                         L"game.exe", RRF_RT_REG_DWORD, nullptr, &mode, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(mode, static_cast<DWORD>(config.GetSettings().browserMode));
}

TEST_F(GameWindowProgram, OpensMaximisedAndSwapsToTheNormalFrameDrawnFromTheSprites) {
  const Rect work = WorkArea();
  const Size workSize{work.Width(), work.Height()};
  EXPECT_EQ(RectOf(game), work);
  ExpectButtons(workSize, true);
  EXPECT_TRUE(IsWindowVisible(Button(GameButtonControlId(kGameButtonRestore))));
  EXPECT_FALSE(IsWindowVisible(Button(GameButtonControlId(kGameButtonMaximize))));
  EXPECT_FALSE(IsWindowVisible(Button(GameButtonControlId(kGameButtonGs))));
  // Maximised, nothing resizes: the corners are client area too.
  EXPECT_EQ(HitTest(game, work.left + 1, work.top + 1), kHitClient);
  EXPECT_EQ(HitTest(game, work.right - 1, work.bottom - 1), kHitClient);

  // The first restore: the configured size, centred on the work area.
  const Size normalSize{config.GetSettings().minGameWidth, config.GetSettings().minGameHeight};
  // Centred relative to the work area's size, for example work 1920x1040 and size 1000x600 give
  // (460, 220). std::max clamps to 0 when the configured size is larger.
  const Rect normal = RectAt(std::max(0, (workSize.width - normalSize.width) / 2),
                             std::max(0, (workSize.height - normalSize.height) / 2), normalSize);
  Click(GameButtonControlId(kGameButtonRestore));
  ASSERT_TRUE(WaitUntil([&] { return RectOf(game) == normal; })) << "not restored";
  ExpectButtons(normalSize, false);

  const int w = normal.Width();
  const int h = normal.Height();
  // Window-relative points with the hit each must return. (5,20) is still top-left, so the corner
  // reaches down the edge. (w/2,10) is client area, so there is no top resize band.
  const struct {
    int x, y, hit;
  } hits[] = {
      {5, 20, kHitTopLeft},       {w - 2, 10, kHitTopRight},
      {1, h - 2, kHitBottomLeft}, {w - 2, h - 2, kHitBottomRight},
      {1, h / 2, kHitLeft},       {w - 2, h / 2, kHitRight},
      {w / 2, h - 1, kHitBottom}, {w / 2, 10, kHitClient},
      {w / 2, h / 2, kHitClient},
  };
  for (const auto& c : hits) {
    EXPECT_EQ(HitTest(game, normal.left + c.x, normal.top + c.y), c.hit) << "at " << c.x << "," << c.y;
  }

  // Each frame piece shows its sprite's colour at a point only it covers.
  Gdiplus::Bitmap sheet((SampleConfigDir() / "style.png").c_str());
  ASSERT_EQ(sheet.GetLastStatus(), Gdiplus::Ok);
  // The cut rectangles are indexed by EdgePiece, the same way the client cuts them.
  const EdgeCuts cuts = CutEdgeSprites(config.GetEdgeImages(), config.GetGamePics());
  const std::pair<EdgePiece, POINT> probes[] = {
      {EdgePiece::kTopLeft, {1, 1}},        {EdgePiece::kBand, {w / 2, 1}},
      {EdgePiece::kTopRight, {w - 2, 1}},   {EdgePiece::kLeft, {1, h / 2}},
      {EdgePiece::kRight, {w - 2, h / 2}},  {EdgePiece::kBottomLeft, {1, h - 2}},
      {EdgePiece::kBottom, {w / 2, h - 1}}, {EdgePiece::kBottomRight, {w - 2, h - 2}},
  };
  std::vector<Rgba> expected;
  for (const auto& [piece, point] : probes) {
    const Rect& cut = cuts[static_cast<std::size_t>(piece)];
    Gdiplus::Color colour;
    // Each expected colour is the cut's top-left pixel in the sheet.
    ASSERT_EQ(sheet.GetPixel(cut.left, cut.top, &colour), Gdiplus::Ok);
    expected.push_back({colour.GetR(), colour.GetG(), colour.GetB(), 255});
  }
  std::vector<Rgba> shot;
  std::vector<Rgba> seen;
  // The window paints in its own time.
  WaitUntil([&] {
    shot = Capture(normal);
    seen.clear();
    // Row-major index y*w+x, matching Capture's top-down layout.
    for (const auto& [piece, point] : probes) seen.push_back(shot[static_cast<std::size_t>(point.y * w + point.x)]);
    return seen == expected;
  });
  EXPECT_EQ(seen, expected);
  // The capture is saved whether or not the colours matched, for inspection.
  const auto artifacts = TestProgramDir() / "artifacts";
  std::filesystem::create_directories(artifacts);
  const Bytes png = EncodePng(w, h, shot);
  std::ofstream(artifacts / "game_window_normal.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  // The maximise button must bring back exactly the work area and the maximised button set.
  Click(GameButtonControlId(kGameButtonMaximize));
  ASSERT_TRUE(WaitUntil([&] { return RectOf(game) == work; })) << "not maximised again";
  ExpectButtons(workSize, true);
}

TEST_F(GameWindowProgram, ClosesOnlyThroughTheConfirmation) {
  // Enter and Escape, at the window and at a button, are no dialog keys here: had either
  // acted, a confirmation would be open by the time the restore click that follows them
  // in the queue is done.
  for (HWND target : {game, Button(GameButtonControlId(kGameButtonClose))}) {
    // lParam 1 is a repeat count of one.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) PostMessageW(target, WM_KEYDOWN, key, 1);
  }
  const Rect maximized = RectOf(game);
  Click(GameButtonControlId(kGameButtonRestore));
  ASSERT_TRUE(WaitUntil([&] { return RectOf(game) != maximized; }));
  EXPECT_EQ(FindBox(), nullptr);

  // Failures are reported with EXPECT, and the lambda returns when no box shows. This lets the
  // IDOK call still run after a failed IDCANCEL call.
  const auto closeThrough = [&](int answer) {
    Click(GameButtonControlId(kGameButtonClose));
    HWND box = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (box = FindBox()) != nullptr; })) << "no confirmation";
    if (box == nullptr) return;
    const MessageBoxSeen seen = ReadMessageBox(box);
    EXPECT_EQ(seen.caption, L"示例游戏");
    EXPECT_EQ(seen.Texts(), std::vector<std::wstring>{L"确定要退出游戏吗？"});
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
    // A WM_COMMAND with the button's id and BN_CLICKED acts as a press of that button.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  };

  closeThrough(IDCANCEL);
  // Cancel must leave the process running and the game window shown.
  EXPECT_TRUE(client.Running());
  EXPECT_TRUE(IsWindowVisible(game));

  closeThrough(IDOK);
  ASSERT_TRUE(client.Ended());
  EXPECT_EQ(client.ExitCode(), 0u);
}

// For each of the two pictures, the client is packed from a distribution without it. The expected
// result is a message box with the loader's text and an exit code of 0.
TEST(GameWindowCreation, EndsAfterTheLoadersMessageWhenAPictureIsMissing) {
  TempDir dir;
  for (const char* missing : {"style.png", "logo.png"}) {
    SCOPED_TRACE(missing);
    // Each program is named after its missing file, so both fit in the one folder. The ASCII name
    // is widened byte by byte.
    const auto program = dir.Write(std::wstring(missing, missing + std::strlen(missing)) + L".exe",
                                   PackedClient(GameDistribution(missing)));
    const ClientRun run = RunClient({program});
    ASSERT_TRUE(run.box.has_value());
    EXPECT_EQ(run.box->Texts(), std::vector<std::wstring>{L"读取图片失败"});
    EXPECT_EQ(run.exitCode, 0u);
  }
}

}  // namespace
