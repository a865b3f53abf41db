#include <gtest/gtest.h>

#include "browser/page_script_origins.h"
#include "browser/script_arguments.h"
#include "browser/trusted_origins.h"
#include "packed/config_schema.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitScriptArguments, SplitsLikeStrtok) {
  const std::pair<const char*, Pieces> cases[] = {
      {"5:a,b", {"5", "a,b"}},
      {"::7::", {"7"}},
      {"", {}},
      {":::", {}},
      {"one", {"one"}},
      {"a::b", {"a", "b"}},
      {"中文:x", {"中文", "x"}},
      {"1:2:3:4:5:6:7:8:9:10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitScriptArguments(text), expected) << text;
}

TEST(SplitScriptArguments, DispatchOrderPutsTheFirstPieceLast) {
  EXPECT_EQ(InDispatchOrder(SplitScriptArguments("5:a,b")), (Pieces{"a,b", "5"}));
  EXPECT_EQ(InDispatchOrder({}), Pieces{});
}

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

TEST(PageScriptOrigins, ThePageTheGsPageAndTheListedOnes) {
  LauncherSettings settings;
  CopyCut(settings.gsurl, sizeof settings.gsurl, "http://gs.example/gs.html?n=%d");
  CopyCut(settings.trustedOrigins, sizeof settings.trustedOrigins, "https://cdn.example");
  const TrustedOrigins trusted = PageScriptOrigins("http://game.example:8000/play", settings);
  const std::pair<const char*, bool> cases[] = {
      {"http://game.example:8000/other", true}, {"http://gs.example/gs.html?n=3", true},
      {"https://cdn.example/x.js", true},       {"http://game.example/play", false},
      {"https://ads.example/", false},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(trusted.Trusts(url), expected) << url;
}

}  // namespace
