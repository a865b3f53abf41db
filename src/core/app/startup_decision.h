#pragma once

#include <span>
#include <string>
#include <string_view>

// Where start-up goes once the configuration is loaded.
struct StartupDecision {
  enum class Window { kLauncher, kGameWindow };
  Window window = Window::kLauncher;
  std::string gameUrl;   // for the game window: at most kGameUrlCapacity - 1 bytes
  bool autoRun = false;  // the launcher starts hidden in the notification area
};

// The game window's address field holds this many bytes, terminator included.
inline constexpr std::size_t kGameUrlCapacity = 256;

// Chooses between launcher and game window from `firstUrl` and the command-line arguments
// that follow the program path:
// - firstUrl of two or more bytes: the game window with firstUrl;
// - exactly one byte: the first argument that is not a switch (switches begin with "/" or
//   "-") is the game address; without one, the launcher, and switches have no effect;
// - empty: the launcher, hidden when the first argument is exactly "/autorun".
// An address longer than the game window's field is cut to fit.
StartupDecision DecideStartup(std::string_view firstUrl, std::span<const std::string> arguments);
