#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/gamewindow/client_identity.h"
#include "core/gamewindow/ip_echo_reply.h"

// The first network adapter's hardware address; nothing when the adapter list cannot be
// read.
std::optional<AdapterAddress> FirstAdapterAddress();

// Asks the IP-echo page at `url` (UTF-8) for the caller's public address. Nothing when
// the page cannot be read or holds no address between square brackets.
std::optional<std::string> FetchPublicAddress(const std::string& url);
