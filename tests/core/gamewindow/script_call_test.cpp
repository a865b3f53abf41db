/*
 * Checks CommandNumber: text is read as a leading integer after spaces, giving 0 when no digits
 * start it; Int and UInt are taken as 32-bit signed, so 0xFFFFFFFF comes out as -1; I4 and other
 * kinds give 0.
 */
#include "core/gamewindow/script_call.h"

#include <gtest/gtest.h>

#include "script_values.h"

namespace {

TEST(ScriptCall, CommandNumberByArgumentKind) {
  const struct {
    ScriptValue value;
    std::int32_t expected;
  } cases[] = {
      {S("7"), 7},
      {S("  10abc"), 10},
      {S("-3"), -3},
      {S("abc"), 0},
      {S(""), 0},
      {ScriptValue::Int(9), 9},
      {ScriptValue::UInt(6), 6},
      {ScriptValue::UInt(0xFFFFFFFFu), -1},
      // What page script passes for a number literal.
      {ScriptValue::I4(7), 0},
      {ScriptValue::Other(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandNumber(c.value), c.expected) << c.value.text << " " << c.value.number;
}

}  // namespace
