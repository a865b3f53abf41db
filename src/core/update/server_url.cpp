#include "core/update/server_url.h"

#include <algorithm>
#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
           // values, which it does not accept.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string BuildServerUrl(std::string_view server, std::int32_t port, std::string_view path) {
  if (server.empty()) return {};
  std::string url;
  if (!StartsWithNoCase(server, "http://") && !StartsWithNoCase(server, "https://")) url = "http://";
  url += server;
  url += ':';
  url += std::to_string(port);
  url += path;
  return url;
}

std::string UrlFileName(std::string_view path) {
  // Example: "/dl/cg.exe" gives "cg.exe".
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
