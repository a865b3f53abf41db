/*
 * Chooses the start-up window from the first URL and the command line. A URL of two or more
 * characters opens the game window with it; a one-character URL defers to the first argument that
 * is not a switch.
 */
#include "core/app/startup_decision.h"

#include "core/launcher/game_url_capture.h"

namespace {

// Any argument starting with "/" counts as a switch, including a path such as "/tmp/a".
bool IsSwitch(const std::string& argument) {
  return !argument.empty() && (argument.front() == '/' || argument.front() == '-');
}

StartupDecision GameWindow(std::string_view address) {
  StartupDecision decision;
  decision.window = StartupDecision::Window::kGameWindow;
  decision.gameUrl = FitGameUrl(address);
  return decision;
}

}  // namespace

StartupDecision DecideStartup(std::string_view firstUrl, std::span<const std::string> arguments) {
  if (firstUrl.size() >= 2) return GameWindow(firstUrl);
  if (firstUrl.size() == 1) {
    for (const std::string& argument : arguments) {
      // An empty argument names nothing; a later one still can.
      if (!argument.empty() && !IsSwitch(argument)) return GameWindow(argument);
    }
    // With no usable argument, the result is the default decision with autoRun unset, even when
    // "/autorun" was given.
    return {};
  }
  StartupDecision decision;
  // Only an exact, case-sensitive "/autorun" in the first position counts.
  decision.autoRun = !arguments.empty() && arguments.front() == "/autorun";
  return decision;
}
