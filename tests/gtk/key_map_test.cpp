/*
 * Checks VirtualKeyOf against a table: both Enter keys give 13, either letter case gives the
 * upper-case code, and keys outside the table such as Home, Shift or F13 give 0.
 */
#include "gtk/common/key_map.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

namespace {

TEST(VirtualKeyOf, KeysTheRulesSpeakOf) {
  const std::pair<guint, int> cases[] = {
      {GDK_KEY_Return, 13}, {GDK_KEY_KP_Enter, 13}, {GDK_KEY_Escape, 27}, {GDK_KEY_F1, 112},
      {GDK_KEY_F8, 119},    {GDK_KEY_F12, 123},     {GDK_KEY_a, 'A'},     {GDK_KEY_A, 'A'},
      {GDK_KEY_5, '5'},     {GDK_KEY_Home, 0},      {GDK_KEY_Shift_L, 0}, {GDK_KEY_F13, 0},
  };
  for (const auto& [keyval, code] : cases) EXPECT_EQ(VirtualKeyOf(keyval), code) << keyval;
}

}  // namespace
