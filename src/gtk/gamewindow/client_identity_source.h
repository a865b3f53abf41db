#pragma once

#include <optional>
#include <string>

#include "core/gamewindow/client_identity.h"

// The hardware address of the first network adapter that is not the loopback interface,
// in the system's order; nothing when there is none.
std::optional<AdapterAddress> FirstAdapterAddress();

// The caller's public address as the IP-echo page at `url` states it; nothing when the page
// cannot be read or names none. Blocks until the page has answered or failed (at most a
// few seconds, the IP-echo bounds); safe to call from any thread.
std::optional<std::string> FetchPublicAddress(const std::string& url);
