#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "gamewindow/client_identity.h"

// The first network adapter's hardware address; nothing when the adapter list cannot be
// read.
std::optional<AdapterAddress> FirstAdapterAddress();

// How long each step of the IP-echo request may take: to connect (without the system's
// own retries), to send and to wait for data; the whole reply is cut off after twice as
// long. The window waits for the answer, so a dead server must not hold it long.
inline constexpr unsigned long kIpEchoTimeoutMs = 3000;
// More of a reply than this is not read.
inline constexpr std::size_t kIpEchoReplyLimit = 64 * 1024;

// Asks the IP-echo page at `url` (UTF-8) for the caller's public address. Nothing when
// the page cannot be read or holds no address between square brackets.
std::optional<std::string> FetchPublicAddress(const std::string& url);
