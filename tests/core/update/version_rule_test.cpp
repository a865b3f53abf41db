/*
 * Checks how version text is parsed and compared, and how the first line of a version file is cut
 * out. Each table row runs through ParseVersion and IsNewerVersion, or through VersionLine, and
 * the row's text is printed when it fails.
 */
#include "core/update/version_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(VersionRule, ComparesMajorThenMinorAsNumbers) {
  struct Case {
    const char* local;
    const char* server;
    bool newer;
  };
  // "1.-1" against "1.0": the minor -1 is below 0, so the server's version is newer. "x.9" reads
  // as 0.9, which is below 1.2.
  const Case cases[] = {
      {"1.30", "1.4", false},
      {"1.4", "1.30", true},
      {"1.30", "2", true},
      {"2", "1.30", false},
      {"1.3", "1.3", false},
      {"1.3", "1.3.9", false},  // pieces past the second are ignored
      {"", "", false},
      {"", "0.1", true},
      {"0.1", "", false},
      {"1.2",
       "\xEF\xBB\xBF"
       "9.9",
       false},                  // a byte-order mark reads as major 0
      {"1.2", "..1..3", true},  // leading and doubled dots are one separator
      {"1.2", "1.3abc", true},  // atoi stops at the first non-digit
      {"1.2", " 1.3", true},
      {"1.2", "x.9", false},
      {"1.-1", "1.0", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNewerVersion(ParseVersion(c.local), ParseVersion(c.server)), c.newer)
        << c.local << " against " << c.server;
  }
}

TEST(VersionLine, IsTheFirstLineCutAtCrLfOrNul) {
  // Two hundred sevens are cut to kVersionLineLimit characters. A leading newline gives an empty
  // line rather than the line after it.
  const std::pair<std::string, std::string> cases[] = {
      {"1.4", "1.4"},
      {"1.4\r\n2.0\r\n", "1.4"},
      {"1.4\n2.0", "1.4"},
      {"1.4\r", "1.4"},
      {"\n1.4", ""},
      {"", ""},
      {std::string("1.4\0x", 5), "1.4"},
      {std::string(200, '7'), std::string(kVersionLineLimit, '7')},
  };
  for (const auto& [head, line] : cases) EXPECT_EQ(VersionLine(head), line) << head;
}

}  // namespace
