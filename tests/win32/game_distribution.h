#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "distribution.h"

// The sample distribution's folder, seen from the test program.
std::filesystem::path SampleConfigDir();

// The sample's settings opening the game window at once, on an address where nothing
// answers (there is no page engine here anyway), making no desktop shortcut, with each
// further (key, value) pair of `changes` replacing the sample's line of that key.
Bytes GameSettings(const std::vector<std::pair<std::string, std::string>>& changes = {});

// The sample distribution with those settings, less the item `leftOut` if given.
Items GameDistribution(const std::string& leftOut = {},
                       const std::vector<std::pair<std::string, std::string>>& changes = {});
