#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A network adapter's hardware address.
using AdapterAddress = std::array<std::uint8_t, 6>;

// Stands in for the public address when the IP-echo page gave none.
inline constexpr const char* kFallbackPublicAddress = "127.0.0.1";

// The six bytes as lowercase two-digit hexadecimal numbers joined by "-"
// (00-1a-2b-3c-4d-5e); all zero when no adapter could be read.
std::string AdapterAddressText(const std::optional<AdapterAddress>& adapter);

// The payload of page call 5: adapter address, public address (or 127.0.0.1) and the
// configured channel name `from` (UTF-8), joined by ",".
std::string ClientIdentityPayload(const std::optional<AdapterAddress>& adapter,
                                  const std::optional<std::string>& publicAddress, std::string_view from);
