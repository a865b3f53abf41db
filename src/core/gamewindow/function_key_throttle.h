#pragma once

#include <cstdint>

// Function keys forwarded to the page: at most one every 200 ms while a key is held
// (auto-repeat), and again at once after any key release. Ticks are the system's
// millisecond counter, which wraps after 49.7 days; the difference is taken in unsigned
// 32-bit arithmetic so that the wrap does not matter.
class FunctionKeyThrottle {
 public:
  static constexpr std::uint32_t kIntervalMs = 200;

  // A function key went down at `now`: true when it goes to the page.
  bool OnPress(std::uint32_t now) {
    if (static_cast<std::uint32_t>(now - last_) <= kIntervalMs) return false;
    last_ = now;
    return true;
  }
  void OnKeyRelease() { last_ = 0; }

 private:
  std::uint32_t last_ = 0;
};
