#pragma once

#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"

using Items = std::vector<std::pair<std::string, Bytes>>;

// The client program of this build with a ZIP archive of `items` (name, content) appended.
Bytes PackedClient(const Items& items);

// A settings file whose [global] section holds `lines`.
Bytes CgText(const std::string& lines);

// A small picture that decodes, for config/main1.png.
Bytes SmallPng();
