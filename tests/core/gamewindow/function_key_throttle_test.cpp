/*
 * Checks that function key presses are let through at most once per interval measured from the
 * last accepted press, and that releasing the key lets the next press through at once.
 */
#include "core/gamewindow/function_key_throttle.h"

#include <gtest/gtest.h>

namespace {

// A press exactly 200 ms after the last accepted one is refused, and one at 201 ms is accepted.
// Refused presses do not restart the interval: 10201 is accepted although it comes only 101 ms
// after 10200.
TEST(FunctionKeyThrottle, IntervalAndRelease) {
  FunctionKeyThrottle throttle;
  EXPECT_TRUE(throttle.OnPress(10000));
  EXPECT_FALSE(throttle.OnPress(10100));
  EXPECT_FALSE(throttle.OnPress(10200));
  EXPECT_TRUE(throttle.OnPress(10201));
  throttle.OnKeyRelease();
  EXPECT_TRUE(throttle.OnPress(10250));
}

// Elapsed time is an unsigned difference, so 0x50 - 0xFFFFFF80 wraps to 208. Then 0x60 comes only
// 16 ms after that accepted press.
TEST(FunctionKeyThrottle, AcrossTheTickCountWrap) {
  FunctionKeyThrottle throttle;
  EXPECT_TRUE(throttle.OnPress(0xFFFFFF80u));
  EXPECT_FALSE(throttle.OnPress(0xFFFFFFF0u));  // 112 ms later
  EXPECT_FALSE(throttle.OnPress(0x00000010u));  // 144 ms later, past the wrap
  EXPECT_TRUE(throttle.OnPress(0x00000050u));   // 208 ms later
  EXPECT_FALSE(throttle.OnPress(0x00000060u));
}

}  // namespace
