/*
 * Tests DecideStartup, which picks the launcher or the game window, the game address and the
 * hidden autorun from firstUrl and the command-line arguments. The same file tests the desktop
 * shortcut's name and ShouldCreateDesktopShortcut, whose search for an existing shortcut is passed
 * in as a callback so the test can see whether it ran.
 */
#include <gtest/gtest.h>

#include "app/desktop_shortcut_rules.h"
#include "app/startup_decision.h"

namespace {

using Window = StartupDecision::Window;

// Among the one-byte cases, arguments starting with '/' or '-' and empty arguments are skipped;
// with no address left the launcher opens, never hidden.
TEST(DecideStartup, SwitchTable) {
  struct Case {
    const char* firstUrl;
    std::vector<std::string> arguments;
    Window window;
    std::string gameUrl;
    bool autoRun;
  };
  const Case cases[] = {
      // firstUrl of two or more bytes: the game window; the command line is not looked at.
      {"http://game/", {}, Window::kGameWindow, "http://game/", false},
      {"http://game/", {"/autorun"}, Window::kGameWindow, "http://game/", false},
      {"ab", {"http://other/"}, Window::kGameWindow, "ab", false},
      // One byte: the first argument that is not a switch is the address.
      {"x", {"http://cmd/"}, Window::kGameWindow, "http://cmd/", false},
      {"x", {"/autorun", "-v", "http://cmd/", "http://second/"}, Window::kGameWindow, "http://cmd/", false},
      {"x", {"", "http://cmd/"}, Window::kGameWindow, "http://cmd/", false},
      {"x", {}, Window::kLauncher, "", false},
      {"x", {"/autorun"}, Window::kLauncher, "", false},
      {"x", {"-autorun", "/x"}, Window::kLauncher, "", false},
      // Empty: the launcher, hidden only for "/autorun" exactly, as the first argument.
      {"", {}, Window::kLauncher, "", false},
      {"", {"/autorun"}, Window::kLauncher, "", true},
      {"", {"/autorun", "more"}, Window::kLauncher, "", true},
      {"", {"/AUTORUN"}, Window::kLauncher, "", false},
      {"", {"-autorun"}, Window::kLauncher, "", false},
      {"", {"other", "/autorun"}, Window::kLauncher, "", false},
      {"", {"http://cmd/"}, Window::kLauncher, "", false},
  };
  for (const Case& c : cases) {
    const StartupDecision decision = DecideStartup(c.firstUrl, c.arguments);
    // Each message names firstUrl, the argument count and the first argument, enough to tell the
    // cases apart.
    const std::string what = std::string("firstUrl '") + c.firstUrl + "', " + std::to_string(c.arguments.size()) +
                             " arguments" + (c.arguments.empty() ? "" : ", first '" + c.arguments[0] + "'");
    EXPECT_EQ(decision.window, c.window) << what;
    EXPECT_EQ(decision.gameUrl, c.gameUrl) << what;
    EXPECT_EQ(decision.autoRun, c.autoRun) << what;
  }
}

// The address is cut to 255 bytes, while a firstUrl of exactly 255 bytes comes through whole.
TEST(DecideStartup, AddressIsCutToTheGameWindowsField) {
  const std::string longAddress = "http://game.example/" + std::string(400, 'p');
  EXPECT_EQ(DecideStartup("x", std::vector<std::string>{longAddress}).gameUrl, longAddress.substr(0, 255));
  const std::string exact(255, 'a');
  EXPECT_EQ(DecideStartup(exact, {}).gameUrl, exact);
}

// A non-empty initname names the shortcut. Otherwise the program's file name is used with only its
// last extension dropped; dots in folder names are ignored, and a name with no extension stays
// whole.
TEST(DesktopShortcut, Name) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"示例游戏", "C:\\Games\\client.exe", "示例游戏.lnk"},
      {"", "C:\\Games\\client.exe", "client.lnk"},
      {"", "C:\\Games\\a.b.exe", "a.b.lnk"},
      {"", "C:\\Games.v2\\client", "client.lnk"},
      {"", "client.exe", "client.lnk"},
  };
  for (const auto& [initname, path, expected] : cases) EXPECT_EQ(DesktopShortcutName(initname, path), expected);
}

// The conditions both clients decide by, in their order; the search is asked last.
TEST(DesktopShortcut, ConditionsTable) {
  const char* desktop = "C:\\users\\player\\Desktop";
  const char* linuxDesktop = "/home/player/Desktop";
  struct Case {
    bool BoLihk;
    const char* currentDirectory;
    const char* desktopFolder;
    bool exists;
    bool create;
    bool searched;
  };
  // Searching happens only when the shortcut is wanted and the current folder differs from the
  // desktop folder, byte for byte; a trailing slash counts as different. Creation then follows
  // only when the search finds nothing.
  const Case cases[] = {
      {true, "C:\\Games", desktop, false, true, true},
      {true, "C:\\Games", desktop, true, false, true},
      {false, "C:\\Games", desktop, false, false, false},
      // Started from the desktop folder: nothing, even with no shortcut there.
      {true, desktop, desktop, false, false, false},
      {true, linuxDesktop, linuxDesktop, false, false, false},
      // Byte for byte, letter case counting.
      {true, "C:\\users\\player\\desktop", desktop, false, true, true},
      {true, "/home/player/Desktop/", linuxDesktop, false, true, true},
      {false, "/home/player", linuxDesktop, false, false, false},
  };
  for (const Case& c : cases) {
    bool searched = false;
    // The callback records that it ran and answers whether a shortcut exists.
    const bool create = ShouldCreateDesktopShortcut({c.BoLihk, c.currentDirectory, c.desktopFolder}, [&] {
      searched = true;
      return c.exists;
    });
    const std::string what = std::string(c.currentDirectory) + (c.BoLihk ? ", wanted" : ", not wanted") +
                             (c.exists ? ", one exists" : ", none exists");
    EXPECT_EQ(create, c.create) << what;
    EXPECT_EQ(searched, c.searched) << what;
  }
}

}  // namespace
