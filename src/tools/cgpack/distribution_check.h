#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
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
  // Items that are there but that the client cannot read, with the reason, worded to
  // follow the item's name ("is compressed with method 12 (bzip2), ...").
  std::map<std::string, std::string> unreadable;
};

// Reads a packed program's archive as the client reads it (the same bytes, the same
// rules). False with `error` set when the client would find no archive; the error
// names the client's message.
bool ReadPackedProgram(std::span<const std::uint8_t> program, DistributionContents& contents, std::string& error);

// What is wrong with the program file itself rather than its settings: bytes in or behind
// the certificate table of a signed program that belong to no certificate.
std::vector<Finding> CheckProgramFile(std::span<const std::uint8_t> program);

// Everything wrong with a distribution that the client would stumble over: errors for
// what breaks a window or start-up, warnings for what is silently cut or ignored.
std::vector<Finding> CheckDistribution(const DistributionContents& contents);
