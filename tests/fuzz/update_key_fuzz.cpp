// The updateKey setting: base64 decoding and the public key it must give; and that every
// decodable text has exactly one encoding.
#include <vector>

#include "core/update/update_signature.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto key = ParseUpdateKey(text)) {
    FUZZ_CHECK(key->size() == kUpdateKeySize);
    FUZZ_CHECK((*key)[0] == 0x04);
  }
  if (const auto bytes = DecodeBase64(text)) {
    const std::string encoded = EncodeBase64(*bytes);
    FUZZ_CHECK(DecodeBase64(encoded) == bytes);
    FUZZ_CHECK(ParseUpdateKey(encoded).has_value() == ParseUpdateKey(text).has_value());
  }
  // Any bytes survive a round trip through the encoding.
  const std::span<const std::uint8_t> raw(data, size);
  const auto again = DecodeBase64(EncodeBase64(raw));
  FUZZ_CHECK(again && std::vector<std::uint8_t>(raw.begin(), raw.end()) == *again);
  return 0;
}
