#pragma once

#include "core/update/update_worker.h"

// Fetches update files over HTTP(S) with libcurl: a plain GET, redirects followed (HTTP and
// HTTPS only), the proxy the environment names, a 2xx answer's whole body saved. Every
// failure (transport error, a status outside 2xx, a body larger than the bound or shorter
// than announced, a write error, a transfer stalled for a minute or longer than an hour)
// deletes the local file.
// Call curl_global_init once on the main thread before the first fetch.
class CurlFetcher : public UpdateFetcher {
 public:
  // Sent as the agent name: the program's base name.
  explicit CurlFetcher(std::string agent) : agent_(std::move(agent)) {}

  bool Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) override;

 private:
  std::string agent_;
};
