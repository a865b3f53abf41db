/*
 * Pulls the game address out of a launcher navigation that carries the marker, and cuts any
 * address to what the game window holds.
 */
#include "core/launcher/game_url_capture.h"

#include "core/app/startup_decision.h"

std::optional<std::string> CaptureGameUrl(std::string_view url, std::string_view marker) {
  const std::size_t at = url.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  if (at == 0) url.remove_prefix(marker.size());
  return FitGameUrl(url);
}

std::string FitGameUrl(std::string_view url) {
  // substr clamps its count, so an address shorter than the limit comes back whole.
  return std::string(url.substr(0, kGameUrlCapacity - 1));
}
