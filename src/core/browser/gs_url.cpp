/*
 * Copies the pattern and replaces its first "%d" with std::to_string of the number, so "s%d.html"
 * with 12 gives "s12.html". A pattern without "%d" comes back unchanged.
 */
#include "core/browser/gs_url.h"

std::string GsPageUrl(std::string_view pattern, std::int32_t serverNumber) {
  std::string url(pattern);
  const std::size_t at = url.find("%d");
  if (at != std::string::npos) url.replace(at, 2, std::to_string(serverNumber));
  return url;
}
