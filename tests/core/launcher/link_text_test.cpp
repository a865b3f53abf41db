/*
 * Tests the two link text helpers. LinkFromConfigText turns every semicolon into an ampersand.
 * IsOpenableLink accepts only http or https addresses, in any letter case, that have a non-empty
 * host and no spaces, quotes or control characters.
 */
#include "core/launcher/link_text.h"

#include <gtest/gtest.h>

namespace {

// A run of semicolons becomes a run of ampersands; text without semicolons, or empty text, comes
// back unchanged.
TEST(LinkFromConfigText, EverySemicolonBecomesAnAmpersand) {
  EXPECT_EQ(LinkFromConfigText("http://h/forum.html?from=sample;page=1;;x"),
            "http://h/forum.html?from=sample&page=1&&x");
  EXPECT_EQ(LinkFromConfigText("http://h/a?b=1&c=2"), "http://h/a?b=1&c=2");
  EXPECT_EQ(LinkFromConfigText(""), "");
}

// An empty host, even after user info or before a port, fails, as do other schemes, missing
// slashes and leading spaces.
TEST(IsOpenableLink, OnlyWebAddressesWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8000/news.html", true},
      {"https://example.com", true},
      {"HTTP://EXAMPLE.COM/A", true},
      {"hTtPs://example.com/?q=1&r=2", true},
      {"http://user@example.com/", true},
      {"http://[::1]:8000/", true},
      {"_blank", false},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http:/example.com", false},
      {"http:example.com", false},
      {"ftp://example.com/", false},
      {"file:///C:/Windows/notepad.exe", false},
      {"C:\\Windows\\notepad.exe", false},
      {"javascript:alert(1)", false},
      {"about:blank", false},
      {" http://example.com/", false},
      {"http://example.com/a b", false},
      {"http://example.com/\" --flag", false},
      {"http://example.com/\n", false},
      {"http://example.com/\x7F", false},
  };
  // Streaming the url names the failing case.
  for (const auto& [url, openable] : cases) EXPECT_EQ(IsOpenableLink(url), openable) << url;
}

}  // namespace
