/*
 * Builds the band's title from the configured title and the server text, and splits off a leading
 * server number at the first comma.
 */
#include "core/gamewindow/server_info.h"

#include "core/packed/config_schema.h"

ServerInfo ReadServerInfo(std::string_view configuredTitle, std::string_view text) {
  ServerInfo info;
  info.titleText = std::string(configuredTitle) + "-";
  const std::size_t comma = text.find(',');
  // When the comma comes first, as in ",North", the whole text, comma included, is the name.
  if (comma == std::string_view::npos || comma == 0) {
    info.titleText += text;
    return info;
  }
  info.serverNumber = ParseIntLikeAtoi(std::string(text.substr(0, comma)).c_str());
  info.titleText += text.substr(comma + 1);
  return info;
}
