/*
 * Parses the major.minor version numbers the update check compares, decides whether the server's
 * version is newer, and cuts a version file's first line.
 */
#include "core/update/version_rule.h"

#include "core/packed/config_schema.h"

VersionNumber ParseVersion(std::string_view text) {
  std::int32_t numbers[2] = {0, 0};
  int found = 0;
  std::size_t at = 0;
  while (found < 2 && at < text.size()) {
    // Without a further dot, find gives npos, which is clamped to the end; the last piece then
    // runs to the end and `at` passes the size, which ends the loop.
    const std::size_t dot = std::min(text.find('.', at), text.size());
    if (dot > at) numbers[found++] = ParseIntLikeAtoi(std::string(text.substr(at, dot - at)).c_str());
    at = dot + 1;
  }
  return {numbers[0], numbers[1]};
}

bool IsNewerVersion(const VersionNumber& local, const VersionNumber& server) {
  return server.major > local.major || (server.major == local.major && server.minor > local.minor);
}

std::string VersionLine(std::string_view head) {
  head = head.substr(0, kVersionLineLimit);
  return std::string(head.substr(0, std::min(head.find_first_of(std::string_view("\r\n\0", 3)), head.size())));
}
