#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Finding {
  enum class Severity { kError, kWarning };
  Severity severity;
  int line;  // in cg.txt; 0 when the finding has no line of its own
  std::string message;
};

// What a distribution offers for checking: the archive's item names and the items the
// check reads itself. Items that are absent stay nullopt.
struct DistributionContents {
  std::set<std::string> items;
  std::optional<std::vector<std::uint8_t>> iniText;   // config/cg.txt
  std::optional<std::vector<std::uint8_t>> stylePng;  // config/style.png
};

// Everything wrong with a distribution that the client would stumble over: errors for
// what breaks a window or start-up, warnings for what is silently cut or ignored.
std::vector<Finding> CheckDistribution(const DistributionContents& contents);
