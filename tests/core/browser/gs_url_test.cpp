/*
 * Tests GsPageUrl, which puts the number in place of the first "%d" in a pattern and leaves every
 * other "%" sequence as plain text.
 */
#include "core/browser/gs_url.h"

#include <gtest/gtest.h>

namespace {

TEST(GsPageUrl, OnlyTheFirstPercentDIsReplaced) {
  // Negative numbers and the largest int are written in full. A pattern with no "%d", or an empty
  // one, comes back unchanged.
  const struct {
    const char* pattern;
    int number;
    const char* url;
  } cases[] = {
      {"http://gs.example/gs.html?n=%d", 12, "http://gs.example/gs.html?n=12"},
      {"http://gs.example/gs.html", 12, "http://gs.example/gs.html"},
      {"http://gs.example/%d/gs.html?n=%d", 7, "http://gs.example/7/gs.html?n=%d"},
      {"http://gs.example/%s/gs.html?n=%d", -3, "http://gs.example/%s/gs.html?n=-3"},
      {"http://gs.example/%s%n%x", 1, "http://gs.example/%s%n%x"},
      {"%d", 2147483647, "2147483647"},
      {"", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GsPageUrl(c.pattern, c.number), c.url) << c.pattern;
}

}  // namespace
