/*
 * Maps a 1-based gamePic number to its record, rejecting zero, negative numbers and numbers past
 * the end.
 */
#include "core/gamewindow/game_pics.h"

const GamePicInfo* FindGamePic(std::int32_t number, std::span<const GamePicInfo> gamePics) {
  if (number < 1 || static_cast<std::size_t>(number) > gamePics.size()) return nullptr;
  return &gamePics[static_cast<std::size_t>(number) - 1];
}
