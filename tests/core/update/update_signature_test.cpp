/*
 * Checks the text form of the update key and the Base64 codec beneath it. ParseUpdateKey ignores
 * surrounding whitespace but accepts only Base64 of a 65-byte point that begins with 0x04. It
 * rejects empty text, the 33-byte compressed form, another first byte, truncated text and a
 * foreign character.
 */
#include "core/update/update_signature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(UpdateKeyText, DecodesOnlyAnUncompressedPoint) {
  std::vector<std::uint8_t> point(65, 0xAB);
  point[0] = 0x04;
  const std::string text = EncodeBase64(point);
  EXPECT_EQ(ParseUpdateKey(text), point);
  EXPECT_EQ(ParseUpdateKey(" " + text + "\n"), point);

  std::vector<std::uint8_t> compressed(point.begin(), point.begin() + 33);
  compressed[0] = 0x02;
  point[0] = 0x05;
  const std::string rejected[] = {"", EncodeBase64(compressed), EncodeBase64(point), text.substr(0, text.size() - 4),
                                  text.substr(0, 10) + "*" + text.substr(11)};
  for (const std::string& bad : rejected) EXPECT_FALSE(ParseUpdateKey(bad)) << bad;
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
  for (std::size_t length = 0; length < 8; ++length) {
    std::vector<std::uint8_t> bytes(length);
    // High byte values that wrap past 0xFF from i = 3 on; lengths 0 to 7 cover every padding case.
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(0xF0 + i * 7);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << length;
  }
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}), "Zm9vYg==");
  EXPECT_EQ(DecodeBase64("Zm9vYg"), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
  // Rejected: a length that leaves one stray character, nonzero bits after the last byte, inner
  // whitespace, partial padding, the URL-safe alphabet and padding alone. Missing padding, by
  // contrast, is accepted above.
  for (const char* bad : {"Zm9vY", "Zm9vYh==", "Zm9v Yg==", "Zm9vYg=", "Zm-vYg==", "===="}) {
    EXPECT_FALSE(DecodeBase64(bad)) << bad;
  }
}

}  // namespace
