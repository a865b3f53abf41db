// Starts packed copies of the client that open the game window at once and drives them
// from outside as the system and the shell would: the boss key's hotkey message, the
// notification-area icon's callback, the settings menu's auto-start and cache-clearing
// entries, and the GS button's command.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <wininet.h>

#include <filesystem>
#include <string>

#include "core/browser/gs_window_model.h"
#include "core/ui_ids.h"
#include "distribution.h"
#include "game_distribution.h"
#include "support/loopback_http_server.h"
#include "support/running_client.h"
#include "support/window_probe.h"
#include "temp_dir.h"
#include "win32/common/process.h"

namespace {

const wchar_t kGameTitle[] = L"示例游戏客户端";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::optional<std::wstring> RunValue(const std::wstring& name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(data);
}

int AutoBoot(const std::filesystem::path& folder) {
  return static_cast<int>(GetPrivateProfileIntW(L"Setup", L"AutoBoot", -1, (folder / L"config.ini").c_str()));
}

bool Cached(const std::wstring& url) {
  DWORD size = 0;
  GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size);
  return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// One running copy of the packed client, with its game window.
class RunningGame {
 public:
  RunningGame(const std::filesystem::path& program, const std::filesystem::path& currentDirectory) {
    if (client_.Start(program, {}, currentDirectory)) WaitUntil([&] { return (game_ = FindGameWindow()) != nullptr; });
  }

  HWND game() const { return game_; }

  // A window of this process other than the game window that the game window owns.
  HWND FindOwned() const {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && w != game_ && GetWindow(w, GW_OWNER) == game_) return w;
    }
    return nullptr;
  }

  void Command(int id) const { PostMessageW(game_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  // Answers the message box the game window shows with `answer`; false when none came.
  bool Answer(int answer, std::wstring* caption = nullptr, std::wstring* text = nullptr) const {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = FindOwned()) != nullptr && ClassOf(box) == L"#32770"; })) return false;
    const MessageBoxSeen seen = ReadMessageBox(box);
    if (caption != nullptr) *caption = seen.caption;
    if (text != nullptr && !seen.Texts().empty()) *text = seen.Texts().back();
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return WaitUntil([&] { return !IsWindow(box); });
  }

  // Closes the game window through its confirmation and waits for the end.
  bool End() const {
    Command(IDCANCEL);
    return Answer(IDOK) && client_.Ended();
  }

 private:
  bool Ours(HWND window) const { return client_.Ours(window) && IsWindowVisible(window); }

  HWND FindGameWindow() const {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (Ours(w) && ClassOf(w) == L"#32770" && TextOf(w) == kGameTitle) return w;
    }
    return nullptr;
  }

  RunningClient client_;
  HWND game_ = nullptr;
};

class GameWindowTray : public ::testing::Test {
 protected:
  void SetUp() override { program = dir.Write(L"game.exe", PackedClient(GameDistribution())); }
  void TearDown() override {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
      RegDeleteValueW(run, L"game");
      RegCloseKey(run);
    }
  }

  TempDir dir;
  std::filesystem::path program;
};

TEST_F(GameWindowTray, HomeAndTheIconHideAndShowTheWindow) {
  RunningGame client(program, dir.path());
  const HWND game = client.game();
  ASSERT_NE(game, nullptr);
  const auto home = [&] { PostMessageW(game, WM_HOTKEY, kBossKeyHotkeyId, MAKELPARAM(0, VK_HOME)); };
  const auto iconClick = [&](WPARAM id, LPARAM mouse) { PostMessageW(game, kTrayCallbackMessage, id, mouse); };
  EXPECT_FALSE(HasTrayIcon(game));

  home();
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(game); })) << "Home did not hide the window";
  EXPECT_TRUE(HasTrayIcon(game));
  home();
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(game) != FALSE; })) << "Home did not bring it back";
  EXPECT_TRUE(HasTrayIcon(game));
  home();
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(game); }));

  // The icon toggles; clicks on another icon id and other mouse events do nothing. Each
  // ignored event is followed by one that acts, so it has been handled by then.
  iconClick(kTrayIconId, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(game) != FALSE; }));
  iconClick(kTrayIconId + 1, WM_LBUTTONUP);
  iconClick(kTrayIconId, WM_MOUSEMOVE);
  iconClick(kTrayIconId, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(game); }));
  iconClick(kTrayIconId, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(game) != FALSE; }));
  EXPECT_TRUE(HasTrayIcon(game));

  // The icon goes with the window.
  ASSERT_TRUE(client.End());
  EXPECT_FALSE(HasTrayIcon(game));
}

TEST_F(GameWindowTray, AutoStartEntryWritesTheRunValueAndConfigIniBesideTheProgram) {
  const std::wstring command = L"\"" + program.wstring() + L"\" /autorun";
  {
    RunningGame client(program, dir.path());
    ASSERT_NE(client.game(), nullptr);
    // The registry changes first, then the file.
    client.Command(SettingsMenuCommandId(5));
    ASSERT_TRUE(WaitUntil([&] { return RunValue(L"game").has_value() && AutoBoot(dir.path()) == 1; }))
        << "no Run value or AutoBoot not 1";
    EXPECT_EQ(RunValue(L"game"), command);

    client.Command(SettingsMenuCommandId(5));
    ASSERT_TRUE(WaitUntil([&] { return !RunValue(L"game").has_value() && AutoBoot(dir.path()) == 0; }))
        << "Run value stays or AutoBoot not 0";

    client.Command(SettingsMenuCommandId(5));
    ASSERT_TRUE(WaitUntil([&] { return RunValue(L"game").has_value() && AutoBoot(dir.path()) == 1; }));
    ASSERT_TRUE(client.End());
  }

  // Started again from another current directory, as at logon, whose own config.ini says
  // otherwise: the switch is read beside the program, so the entry now turns it off.
  TempDir elsewhere;
  WritePrivateProfileStringW(L"Setup", L"AutoBoot", L"0", (elsewhere.path() / L"config.ini").c_str());
  RunningGame client(program, elsewhere.path());
  ASSERT_NE(client.game(), nullptr);
  client.Command(SettingsMenuCommandId(5));
  ASSERT_TRUE(WaitUntil([&] { return !RunValue(L"game").has_value() && AutoBoot(dir.path()) == 0; }))
      << "the switch was read as off";
  EXPECT_EQ(AutoBoot(elsewhere.path()), 0);
}

TEST_F(GameWindowTray, CacheClearingAsksFirst) {
  LoopbackHttpServer server;
  server.Set("/resource.js",
             {.body = "cached content", .contentType = "text/html", .headers = "Cache-Control: max-age=3600\r\n"});
  const std::string url = server.Url("/resource.js");
  const std::wstring wideUrl(url.begin(), url.end());
  {
    HINTERNET session = InternetOpenW(L"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    HINTERNET request = InternetOpenUrlW(session, wideUrl.c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(request, nullptr);
    char buffer[256];
    DWORD read = 0;
    while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0) {
    }
    InternetCloseHandle(request);
    InternetCloseHandle(session);
  }
  ASSERT_TRUE(Cached(wideUrl)) << "the fetch left no cache entry";

  RunningGame client(program, dir.path());
  ASSERT_NE(client.game(), nullptr);
  std::wstring caption;
  std::wstring text;
  client.Command(SettingsMenuCommandId(2));
  ASSERT_TRUE(client.Answer(IDCANCEL, &caption, &text));
  EXPECT_EQ(caption, L"清除缓存");
  EXPECT_EQ(text, L"清除浏览器缓存后需要重新载入游戏，确定要清除吗？");
  EXPECT_TRUE(Cached(wideUrl));

  client.Command(SettingsMenuCommandId(2));
  ASSERT_TRUE(client.Answer(IDOK));
  EXPECT_TRUE(WaitUntil([&] { return !Cached(wideUrl); })) << "the entry stays";
}

TEST_F(GameWindowTray, GsButtonOpensTheGsWindowAtItsPlace) {
  RunningGame client(program, dir.path());
  const HWND game = client.game();
  ASSERT_NE(game, nullptr);
  const auto expectedPlace = [&] { return GsWindowRect(RectOf(game)); };

  client.Command(GameButtonControlId(13));
  HWND gs = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (gs = client.FindOwned()) != nullptr; })) << "no GS window";
  EXPECT_EQ(ClassOf(gs), L"#32770");
  EXPECT_TRUE(WaitUntil([&] { return RectOf(gs) == expectedPlace(); }));
  EXPECT_NE(GetWindowLongW(gs, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const HWND close = GetDlgItem(gs, kGsCloseButtonId);
  ASSERT_NE(close, nullptr);
  const Rect closeOnScreen = RectOf(close);
  RECT closeRect{closeOnScreen.left, closeOnScreen.top, closeOnScreen.right, closeOnScreen.bottom};
  MapWindowPoints(nullptr, gs, reinterpret_cast<POINT*>(&closeRect), 2);
  EXPECT_EQ((Rect{closeRect.left, closeRect.top, closeRect.right, closeRect.bottom}), (Rect{404, 0, 432, 26}));
  EXPECT_NE(GetDlgItem(gs, kGsPageControlId), nullptr);

  PostMessageW(close, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(gs); })) << "the close button did not hide it";

  // The game window moves (restored to its normal size); the GS window opens at its new
  // place, the same window as before.
  const Rect maximized = RectOf(game);
  client.Command(GameButtonControlId(10));
  ASSERT_TRUE(WaitUntil([&] { return !(RectOf(game) == maximized); }));
  client.Command(GameButtonControlId(13));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(gs) != FALSE; }));
  EXPECT_TRUE(RectOf(gs) == expectedPlace());
  EXPECT_EQ(client.FindOwned(), gs);
}

}  // namespace
