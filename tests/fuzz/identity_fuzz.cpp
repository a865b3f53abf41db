// The IP-echo page's reply, and the identity text the game window builds from the address
// it finds and the configured channel name and hands to the page.
#include <array>

#include "core/gamewindow/client_identity.h"
#include "core/gamewindow/ip_echo_reply.h"
#include "core/gamewindow/page_call_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputPieces pieces(data, size);
  const std::string_view adapterBytes = pieces.Next();
  const std::string_view from = pieces.Next();
  const std::string_view reply = pieces.Next();

  const auto address = FindEchoedAddress(reply);
  if (address) {
    FUZZ_CHECK(reply.find(*address) != std::string_view::npos);
    FUZZ_CHECK(address->find_first_of("]\n") == std::string::npos);
  }

  std::optional<AdapterAddress> adapter;
  if (adapterBytes.size() >= 6) {
    adapter.emplace();
    for (std::size_t i = 0; i < 6; ++i) (*adapter)[i] = static_cast<std::uint8_t>(adapterBytes[i]);
  }
  const std::string payload = ClientIdentityPayload(adapter, address, from);
  FUZZ_CHECK(payload.size() >= 17 && payload[17] == ',');
  FUZZ_CHECK(payload.compare(0, 17, AdapterAddressText(adapter)) == 0);
  FUZZ_CHECK(payload.ends_with(from));

  const std::string call = PageCallText(kPageCallIdentity, payload);
  FUZZ_CHECK(call.size() <= 2 + kPageCallPayloadLimit);
  FUZZ_CHECK(call.compare(0, 2, "5:") == 0);
  FUZZ_CHECK(payload.compare(0, call.size() - 2, call, 2) == 0);
  return 0;
}
