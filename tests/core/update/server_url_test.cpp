#include "core/update/server_url.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(BuildServerUrl, ComposesSchemeServerPortAndPath) {
  struct Case {
    const char* server;
    int port;
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"update.example", 80, "/v.txt", "http://update.example:80/v.txt"},
      {"update.example", 8080, "/v.txt", "http://update.example:8080/v.txt"},
      {"update.example", -1, "/v.txt", "http://update.example:-1/v.txt"},
      // A scheme already there is kept as written, in any letter case.
      {"http://update.example", 80, "/v.txt", "http://update.example:80/v.txt"},
      {"HTTP://Update.example", 80, "/v.txt", "HTTP://Update.example:80/v.txt"},
      {"https://update.example", 443, "/v.txt", "https://update.example:443/v.txt"},
      {"HtTpS://update.example", 443, "/v.txt", "HtTpS://update.example:443/v.txt"},
      // Only the whole scheme counts.
      {"http:/update.example", 80, "/v", "http://http:/update.example:80/v"},
      {"httpsupdate.example", 80, "/v", "http://httpsupdate.example:80/v"},
      // The path goes in unchanged.
      {"update.example", 80, "v.txt", "http://update.example:80v.txt"},
      {"update.example", 80, "", "http://update.example:80"},
      {"", 80, "/v.txt", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildServerUrl(c.server, c.port, c.path), c.url) << c.server;
}

// Both slash and backslash count as separators, so a mixed path splits at whichever comes last. A
// path ending in a separator, or an empty one, yields an empty name.
TEST(UrlFileName, TakesThePartAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/dl/game/Launcher.exe", "Launcher.exe"},
      {"Launcher.exe", "Launcher.exe"},
      {"/dl\\game\\v.txt", "v.txt"},
      {"/dl/", ""},
      {"", ""},
      {"a/b\\c/d", "d"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(UrlFileName(path), name) << path;
}

}  // namespace
