/*
 * Turns configured link text into a link and decides whether a link may be opened: the scheme is
 * matched in any letter case, every character of the address is screened, then a non-empty host
 * must remain.
 */
#include "core/launcher/link_text.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
    // Only the text's letters are lowered, so the prefix must be passed in lower case.
    if (actual >= 'A' && actual <= 'Z') actual = static_cast<char>(actual - 'A' + 'a');
    return expected == actual;
  });
}

bool IsUnsafeCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F || c == '"';
}

}  // namespace

std::string LinkFromConfigText(std::string_view text) {
  std::string link(text);
  std::replace(link.begin(), link.end(), ';', '&');
  return link;
}

bool IsOpenableLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  // The whole address is screened, the scheme included, not just the part after it.
  if (std::any_of(url.begin(), url.end(), IsUnsafeCharacter)) return false;

  std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  // Credentials before '@' are no host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  const std::string_view host = authority.substr(0, authority.find(':'));
  return !host.empty();
}
