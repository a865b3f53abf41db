#pragma once

#include <string>

class LauncherConfig;

// The loaded configuration as one JSON object: the archive's item names, gameheader,
// every settings field and every record under its own name, and the edge images.
std::string ShowReport(const LauncherConfig& config);
