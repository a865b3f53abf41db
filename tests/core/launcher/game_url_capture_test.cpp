#include "core/launcher/game_url_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(GameUrlCapture, Cases) {
  const struct {
    std::string url;
    std::string marker;
    std::optional<std::string> captured;
  } cases[] = {
      {"client://loadgame|http://g.example/play?s=1", "client://loadgame|", "http://g.example/play?s=1"},
      // Further in, the address is handed over whole.
      {"http://a.example/x?client://loadgame|http://g/", "client://loadgame|",
       "http://a.example/x?client://loadgame|http://g/"},
      {"http://a.example/news.html", "client://loadgame|", std::nullopt},
      // Byte for byte: another letter case is another marker.
      {"CLIENT://LOADGAME|http://g/", "client://loadgame|", std::nullopt},
      // Only the first occurrence is removed.
      {"client://loadgame|client://loadgame|x", "client://loadgame|", "client://loadgame|x"},
      {"client://loadgame|", "client://loadgame|", ""},
      // An empty marker matches everything, the page control's first blank page included.
      {"about:blank", "", "about:blank"},
      {"", "", ""},
      {"", "client://loadgame|", std::nullopt},
      // The game window holds 255 bytes: the marker does not count, the rest is cut.
      {"client://loadgame|" + std::string(255, 'a'), "client://loadgame|", std::string(255, 'a')},
      {"client://loadgame|" + std::string(256, 'a'), "client://loadgame|", std::string(255, 'a')},
      {"x?client://loadgame|" + std::string(300, 'a'), "client://loadgame|",
       "x?client://loadgame|" + std::string(235, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptureGameUrl(c.url, c.marker), c.captured) << c.url << " / " << c.marker;
}

}  // namespace
