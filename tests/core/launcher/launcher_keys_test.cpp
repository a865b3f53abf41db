/*
 * Checks how the launcher's control window and translucent window each treat a key event. Enter
 * and Escape presses pass through in both windows. F1 to F12, and presses with either of the two
 * flags set, are swallowed only by the translucent window. Everything else, including every
 * release, goes to dialog key handling in both.
 */
#include "core/launcher/launcher_keys.h"

#include <gtest/gtest.h>

#include "core/key_codes.h"

namespace {

TEST(LauncherKeys, BothWindows) {
  using A = LauncherKeyAction;
  const struct {
    LauncherKey key;
    A control;
    A translucent;
  } cases[] = {
      {{true, kKeyEnter}, A::kPassThrough, A::kPassThrough},
      {{true, kKeyEscape}, A::kPassThrough, A::kPassThrough},
      // Enter with Shift is still not OK.
      {{true, kKeyEnter, false, true}, A::kPassThrough, A::kPassThrough},
      {{true, kKeyF1}, A::kDialogKeys, A::kSwallow},
      {{true, kKeyF12}, A::kDialogKeys, A::kSwallow},
      {{true, kKeyF12 + 1}, A::kDialogKeys, A::kDialogKeys},
      {{true, kKeyF1 - 1}, A::kDialogKeys, A::kDialogKeys},
      {{true, 'A', true, false}, A::kDialogKeys, A::kSwallow},
      {{true, 9, false, true}, A::kDialogKeys, A::kSwallow},
      {{true, 'A'}, A::kDialogKeys, A::kDialogKeys},
      // Only presses are looked at.
      {{false, kKeyEscape}, A::kDialogKeys, A::kDialogKeys},
      {{false, kKeyF1, true, true}, A::kDialogKeys, A::kDialogKeys},
  };
  // Each key goes to both functions, and the key code is streamed to name a failing case.
  for (const auto& c : cases) {
    EXPECT_EQ(ControlWindowKeyAction(c.key), c.control) << c.key.key;
    EXPECT_EQ(TranslucentWindowKeyAction(c.key), c.translucent) << c.key.key;
  }
}

}  // namespace
