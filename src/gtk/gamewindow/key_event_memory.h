#pragma once

#include <gdk/gdk.h>

#include <array>
#include <cstddef>

// Remembers the key events seen lately, so that one handed back by the page (a copy with
// the same type, key and time) is told from a new one.
class KeyEventMemory {
 public:
  // True for an event not seen among the last kRemembered; it is remembered from now on.
  bool FirstTime(const GdkEventKey& event) {
    const Seen seen{event.type, event.hardware_keycode, event.time};
    for (const Seen& earlier : seen_) {
      if (earlier.type == seen.type && earlier.keycode == seen.keycode && earlier.time == seen.time) return false;
    }
    seen_[next_] = seen;
    next_ = (next_ + 1) % seen_.size();
    return true;
  }

 private:
  // The page returns a key within a few events of it, even under load.
  static constexpr std::size_t kRemembered = 64;
  struct Seen {
    GdkEventType type = GDK_NOTHING;
    guint16 keycode = 0;
    guint32 time = 0;
  };
  std::array<Seen, kRemembered> seen_{};
  std::size_t next_ = 0;
};
