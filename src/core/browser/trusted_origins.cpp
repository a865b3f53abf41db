/*
 * Reduces http and https addresses to a normalised origin string and keeps an ordered list of
 * origins without repeats. Every add and every check goes through OriginOf, so a list entry and a
 * document address match only when their normalised forms are equal strings.
 */
#include "core/browser/trusted_origins.h"

#include <algorithm>

namespace {

// Only ASCII letters are folded; every other byte is kept as it is.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Only blanks and tabs are trimmed, not line breaks.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> OriginOf(std::string_view url) {
  // The first "://" ends the scheme, so "about:blank", or a path without "://", gives nothing.
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  const std::string scheme = Lowercase(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return std::nullopt;

  std::string_view authority = url.substr(schemeEnd + 3);
  // The authority stops at the first "/", "?", "#" or backslash. Any user part is then cut off at
  // the last "@" within it.
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // Credentials before '@' are not part of the origin, and hide the real host behind them.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host = authority;
  std::string_view port;
  // The last ":" starts the port unless it lies inside a bracketed IPv6 host. "[::1]:8080" splits
  // after "]", while "[::1]" keeps all its colons in the host.
  const std::size_t colon = authority.rfind(':');
  const bool bracketedIpv6 = !authority.empty() && authority.front() == '[';
  if (colon != std::string_view::npos && (!bracketedIpv6 || colon > authority.find(']'))) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    // A port containing anything but digits rejects the address. "host:" leaves an empty port,
    // which counts as the default.
    if (port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
  const bool defaultPort = port.empty() || (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
  std::string origin = scheme + "://" + Lowercase(host);
  if (!defaultPort) origin.append(":").append(port);
  return origin;
}

void TrustedOrigins::AddOriginOf(std::string_view url) {
  // Blanks around the address are trimmed first. An origin already present is not added again,
  // which keeps the order of first addition.
  if (auto origin = OriginOf(Trim(url))) {
    if (std::find(origins_.begin(), origins_.end(), *origin) == origins_.end()) origins_.push_back(*origin);
  }
}

void TrustedOrigins::AddList(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    AddOriginOf(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

bool TrustedOrigins::Trusts(std::string_view documentUrl) const {
  // The document address is not trimmed here, and an address with no origin is never trusted.
  const auto origin = OriginOf(documentUrl);
  return origin && std::find(origins_.begin(), origins_.end(), *origin) != origins_.end();
}
