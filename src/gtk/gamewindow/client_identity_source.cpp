/*
 * Gathers the two parts of the client's identity: the first non-loopback hardware address, and the
 * public address echoed by a web page.
 */
#include "gtk/gamewindow/client_identity_source.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

#include <algorithm>

#include "core/gamewindow/ip_echo_reply.h"

namespace {

std::size_t AppendReply(char* data, std::size_t size, std::size_t count, void* reply) {
  auto& text = *static_cast<std::string*>(reply);
  const std::size_t bytes = size * count;
  // Returning 0 instead of the byte count makes curl abort with a write error, so an oversized
  // reply ends as CURLE_OK not reached and the fetch gives nothing.
  if (text.size() + bytes > kIpEchoReplyLimit) return 0;  // ends the transfer
  text.append(data, bytes);
  return bytes;
}

}  // namespace

std::optional<AdapterAddress> FirstAdapterAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<AdapterAddress> found;
  // Hardware addresses appear as AF_PACKET entries; the loop stops at the first acceptable one, in
  // the order getifaddrs lists them.
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    // Only 6-byte link addresses are taken; others, such as tunnels with none, are skipped.
    if (link->sll_halen != 6) continue;
    AdapterAddress address{};
    std::copy(link->sll_addr, link->sll_addr + 6, address.begin());
    found = address;
  }
  freeifaddrs(list);
  return found;
}

std::optional<std::string> FetchPublicAddress(const std::string& url) {
  if (url.empty()) return std::nullopt;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return std::nullopt;
  std::string reply;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Allowed protocols are limited both for the first request and for any redirect it follows.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kIpEchoTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(kIpEchoTotalMs));
  // Keeps libcurl from using signals for its timeouts, which a worker thread cannot rely on.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // A transfer error or a status outside 200 to 299 yields nothing, whatever body came back.
  if (result != CURLE_OK || status < 200 || status >= 300) return std::nullopt;
  return FindEchoedAddress(reply);
}
