/*
 * Formats the identity text for page call 5: the adapter bytes as hex, then the public address or
 * its fallback, then the channel name, joined by commas.
 */
#include "core/gamewindow/client_identity.h"

std::string AdapterAddressText(const std::optional<AdapterAddress>& adapter) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const AdapterAddress bytes = adapter.value_or(AdapterAddress{});
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += '-';
    // The high nibble comes first, so byte 0x1A gives "1a". A missing adapter reads as six zero
    // bytes, "00-00-00-00-00-00".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::string ClientIdentityPayload(const std::optional<AdapterAddress>& adapter,
                                  const std::optional<std::string>& publicAddress, std::string_view from) {
  std::string payload = AdapterAddressText(adapter);
  payload += ',';
  payload += publicAddress ? *publicAddress : kFallbackPublicAddress;
  payload += ',';
  payload += from;
  return payload;
}
