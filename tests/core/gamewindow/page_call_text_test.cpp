#include "core/gamewindow/page_call_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageCallText, CodeAndPayload) {
  EXPECT_EQ(PageCallText(7, std::nullopt), "7");
  EXPECT_EQ(PageCallText(6, "4"), "6:4");
  EXPECT_EQ(PageCallText(2, PointPayload(-5, 300)), "2:-5,300");
  EXPECT_EQ(PageCallText(5, ""), "5:");

  const std::string long64(64, 'a');
  EXPECT_EQ(PageCallText(5, long64), "5:" + std::string(63, 'a'));
  // "中" is three bytes; the cut at 63 would fall inside the 22nd one.
  std::string chinese = "a";
  for (int i = 0; i < 22; ++i) chinese += "中";
  EXPECT_EQ(PageCallText(5, chinese), "5:" + chinese.substr(0, 1 + 20 * 3));
}

}  // namespace
