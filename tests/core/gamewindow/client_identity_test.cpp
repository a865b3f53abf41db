/*
 * Checks the comma-joined identity string built from an adapter address, a network address and a
 * tag.
 */
#include "core/gamewindow/client_identity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing adapter becomes six zero bytes and a missing address becomes 127.0.0.1. An empty
// address stays empty, and bytes print as two lower-case hex digits.
TEST(ClientIdentity, Payload) {
  const AdapterAddress adapter{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  EXPECT_EQ(ClientIdentityPayload(adapter, std::string("203.0.113.9"), "web"), "00-1a-2b-3c-4d-5e,203.0.113.9,web");
  EXPECT_EQ(ClientIdentityPayload(std::nullopt, std::nullopt, "web"), "00-00-00-00-00-00,127.0.0.1,web");
  EXPECT_EQ(ClientIdentityPayload(AdapterAddress{0xff, 0xa0, 0, 1, 2, 0xc3}, std::string(), ""), "ff-a0-00-01-02-c3,,");
}

}  // namespace
