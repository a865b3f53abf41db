#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the page's server command (command 6) changes: the title drawn in the band and,
// when the text names one, the server number.
struct ServerInfo {
  std::string titleText;  // UTF-8
  // Set when the text is "number,name" with at least one character before the comma.
  std::optional<std::int32_t> serverNumber;
};

// The configured title, "-" and the server's name. "12,North" gives the name North and
// server 12 (the number read as atoi reads it); a text without a comma, or one starting
// with it, is the name as a whole and names no server. Each call starts again from the
// configured title, so names never pile up.
ServerInfo ReadServerInfo(std::string_view configuredTitle, std::string_view text);
