/*
 * Checks FindEchoedAddress: it gives no value when no single line holds both brackets; otherwise
 * it reads the first line that does and returns the text from its '[' to the next ']', or an empty
 * string when that line's brackets are empty or reversed.
 */
#include "core/gamewindow/ip_echo_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(IpEchoReply, FirstLineWithBothBrackets) {
  const struct {
    const char* reply;
    std::optional<std::string> address;
  } cases[] = {
      {"[203.0.113.9]", "203.0.113.9"},
      {"<html>\r\n<body>Your address: [198.51.100.7] (from cache [x])</body>\r\n", "198.51.100.7"},
      {"only [ here\nthen ] there\nand [10.0.0.1]\n", "10.0.0.1"},
      {"]reversed[ 1.2.3.4", ""},
      {"[]", ""},
      {"[1.2.3.4\r]", "1.2.3.4\r"},
      {"no brackets\n", std::nullopt},
      {"", std::nullopt},
      {"[\n]", std::nullopt},
  };
  // Only '\n' ends a line, so a '\r' inside the brackets stays in the result.
  for (const auto& c : cases) EXPECT_EQ(FindEchoedAddress(c.reply), c.address) << c.reply;
}

}  // namespace
