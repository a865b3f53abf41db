// The update check's reading of a version file: the first line as the signature covers
// it, the version numbers read from it, and their comparison with the local version.
#include <cstring>

#include "core/update/version_rule.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputPieces pieces(data, size);
  const std::string_view local = pieces.Next();
  const std::string_view file = pieces.Next();

  const std::string line = VersionLine(file);
  FUZZ_CHECK(line.size() <= kVersionLineLimit);
  FUZZ_CHECK(file.substr(0, line.size()) == line);
  FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  FUZZ_CHECK(VersionLine(line) == line);

  const VersionNumber mine = ParseVersion(local);
  const VersionNumber served = ParseVersion(line);
  FUZZ_CHECK(!IsNewerVersion(mine, mine));
  FUZZ_CHECK(!(IsNewerVersion(mine, served) && IsNewerVersion(served, mine)));
  const bool same = mine.major == served.major && mine.minor == served.minor;
  FUZZ_CHECK(same || IsNewerVersion(mine, served) || IsNewerVersion(served, mine));
  return 0;
}
