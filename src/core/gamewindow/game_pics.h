#pragma once

#include <cstdint>
#include <span>

#include "core/packed/config_records.h"

// The gamePic record a configuration value names: numbers count from 1, in the order of
// the gamePic sections. Null when the number names no record.
const GamePicInfo* FindGamePic(std::int32_t number, std::span<const GamePicInfo> gamePics);
