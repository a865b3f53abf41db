#include "core/browser/trusted_origins.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

TEST(OriginOf, HttpAndHttpsAddressesOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"http://127.0.0.1:8000/game.html?x=1", "http://127.0.0.1:8000"},
      {"HTTPS://CDN.Example.com/a", "https://cdn.example.com"},
      {"https://example.com:443/", "https://example.com"},
      {"http://example.com:80", "http://example.com"},
      {"http://example.com:080/", "http://example.com"},
      {"https://example.com:8443#frag", "https://example.com:8443"},
      {"http://user:pw@evil.example/x", "http://evil.example"},
      {"http://[::1]:8000/", "http://[::1]:8000"},
      {"http://example.com:8x/", std::nullopt},
      {"about:blank", std::nullopt},
      {"file:///C:/game.html", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"C:\\Games\\page.html", std::nullopt},
      {"http:///path", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(OriginOf(url), expected) << url;
}

TEST(TrustedOrigins, TrustsOnlyListedOrigins) {
  TrustedOrigins trusted;
  trusted.AddOriginOf("http://127.0.0.1:8000/game.html");
  trusted.AddOriginOf("about:blank");
  trusted.AddList(" https://cdn.example.com , ,http://gs.example.com/page?n=%d");
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8000/other.html", true},
      {"https://cdn.example.com/frame.html", true},
      {"http://gs.example.com/", true},
      {"http://127.0.0.1:8001/game.html", false},
      {"https://127.0.0.1:8000/game.html", false},
      {"http://cdn.example.com/", false},
      {"http://127.0.0.1:8000@ads.example/x", false},
      {"https://ads.example.net/banner.html", false},
      {"about:blank", false},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(trusted.Trusts(url), expected) << url;
}

}  // namespace
