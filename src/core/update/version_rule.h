#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A version as the update check compares it: major.minor, each a whole number.
struct VersionNumber {
  std::int32_t major = 0;
  std::int32_t minor = 0;
};

// Splits `text` at "." (empty pieces skipped, so leading and doubled dots count as one
// separator) and reads the first two pieces like C's atoi; a missing piece is 0 and further
// pieces are ignored. "1.30" is 1.30, not 1.3: the minor numbers compare as numbers.
VersionNumber ParseVersion(std::string_view text);

// True when the server's version is newer than the local one: a greater major number, or
// the same major number and a greater minor number.
bool IsNewerVersion(const VersionNumber& local, const VersionNumber& server);

// The longest first line of a version file that the update check reads.
inline constexpr std::size_t kVersionLineLimit = 126;

// The version line of a version file that begins with `head`: at most kVersionLineLimit
// bytes, cut at the first CR, LF or NUL. The update signature covers exactly these bytes.
std::string VersionLine(std::string_view head);
