#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The address of a file on the update server: the scheme, `server`, ":", the port in
// decimal (always written, with a minus sign when negative) and `path` unchanged.
// "http://" is put in front unless `server` already begins with "http://" or "https://"
// in any letter case; then the server's own scheme is used as written. An empty `server`
// gives an empty address, which no fetch accepts.
std::string BuildServerUrl(std::string_view server, std::int32_t port, std::string_view path);

// The part of `path` after its last "/" or "\"; the whole path when it has neither, and
// empty when it ends in one.
std::string UrlFileName(std::string_view path);
