#include "core/browser/page_script_origins.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/packed/config_schema.h"

namespace {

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
