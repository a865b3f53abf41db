/*
 * Tests DecideStartup, which chooses between the launcher and the game window from the configured
 * first address and the command-line arguments, and decides whether the launcher starts hidden.
 * The table covers three cases by the address length: two bytes or more, exactly one byte, and
 * empty. A second test checks that the game address is cut to 255 bytes.
 */
#include "core/app/startup_decision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Window = StartupDecision::Window;

// Each row gives the two inputs and the expected window, game address and autoRun flag.
TEST(DecideStartup, SwitchTable) {
  struct Case {
    const char* firstUrl;
    std::vector<std::string> arguments;
    Window window;
    std::string gameUrl;
    bool autoRun;
  };
  // From these rows, an argument starting with "/" or "-" counts as a switch and an empty argument
  // is skipped. A one-byte firstUrl is never used as the address itself.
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
    // Names the failing row by firstUrl, argument count and first argument.
    const std::string what = std::string("firstUrl '") + c.firstUrl + "', " + std::to_string(c.arguments.size()) +
                             " arguments" + (c.arguments.empty() ? "" : ", first '" + c.arguments[0] + "'");
    EXPECT_EQ(decision.window, c.window) << what;
    EXPECT_EQ(decision.gameUrl, c.gameUrl) << what;
    EXPECT_EQ(decision.autoRun, c.autoRun) << what;
  }
}

TEST(DecideStartup, AddressIsCutToTheGameWindowsField) {
  const std::string longAddress = "http://game.example/" + std::string(400, 'p');
  // The address is 420 bytes long, and only the first 255 survive.
  EXPECT_EQ(DecideStartup("x", std::vector<std::string>{longAddress}).gameUrl, longAddress.substr(0, 255));
  // Exactly 255 bytes is the boundary and is kept whole.
  const std::string exact(255, 'a');
  EXPECT_EQ(DecideStartup(exact, {}).gameUrl, exact);
}

}  // namespace
