/*
 * Scans an IP-echo reply line by line and returns the bracketed text of the first line that holds
 * both brackets, or nothing when no line does.
 */
#include "core/gamewindow/ip_echo_reply.h"

std::optional<std::string> FindEchoedAddress(std::string_view reply) {
  while (!reply.empty()) {
    const std::size_t newline = reply.find('\n');
    std::string_view line = reply.substr(0, newline);
    // The last line has no newline, so the remainder becomes empty and the loop ends after it.
    reply = newline == std::string_view::npos ? std::string_view{} : reply.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (open == std::string_view::npos || close == std::string_view::npos) continue;
    // A "]" before the "[" still ends the search, with an empty address; later lines are not
    // looked at.
    if (close < open) return std::string();
    return std::string(line.substr(open + 1, close - open - 1));
  }
  return std::nullopt;
}
