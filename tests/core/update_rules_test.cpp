/*
 * Table tests for the pure helpers of the update check: building server URLs, taking a URL's file
 * name, comparing versions, cutting the version line, decoding the Base64 update key and writing
 * the replacement script. Each helper is called with literal input and its output is compared
 * whole, so no fakes are involved. The script tests pin both the exact batch text and the
 * environment variables the script reads its paths from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/replacement_script.h"
#include "update/server_url.h"
#include "update/update_signature.h"
#include "update/version_rule.h"

namespace {

TEST(BuildServerUrl, ComposesSchemeServerPortAndPath) {
  struct Case {
    const char* server;
    int port;
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"update.example", 80, "/v.txt", "http://update.example:80/v.txt"},
      {"update.example", 8080, "/v.txt", "http://update.example:8080/v.txt"},
      {"update.example", -1, "/v.txt", "http://update.example:-1/v.txt"},
      // A scheme already there is kept as written, in any letter case.
      {"http://update.example", 80, "/v.txt", "http://update.example:80/v.txt"},
      {"HTTP://Update.example", 80, "/v.txt", "HTTP://Update.example:80/v.txt"},
      {"https://update.example", 443, "/v.txt", "https://update.example:443/v.txt"},
      {"HtTpS://update.example", 443, "/v.txt", "HtTpS://update.example:443/v.txt"},
      // Only the whole scheme counts.
      {"http:/update.example", 80, "/v", "http://http:/update.example:80/v"},
      {"httpsupdate.example", 80, "/v", "http://httpsupdate.example:80/v"},
      // The path goes in unchanged.
      {"update.example", 80, "v.txt", "http://update.example:80v.txt"},
      {"update.example", 80, "", "http://update.example:80"},
      {"", 80, "/v.txt", ""},
  };
  // The server is printed with a failing row so the row can be found.
  for (const Case& c : cases) EXPECT_EQ(BuildServerUrl(c.server, c.port, c.path), c.url) << c.server;
}

TEST(UrlFileName, TakesThePartAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/dl/game/Launcher.exe", "Launcher.exe"},
      {"Launcher.exe", "Launcher.exe"},
      {"/dl\\game\\v.txt", "v.txt"},
      {"/dl/", ""},
      {"", ""},
      {"a/b\\c/d", "d"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(UrlFileName(path), name) << path;
}

TEST(VersionRule, ComparesMajorThenMinorAsNumbers) {
  struct Case {
    const char* local;
    const char* server;
    bool newer;
  };
  // " 1.3" counts as 1.3 because leading spaces are skipped, while "..1..3" shows that empty
  // pieces between dots do not count.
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
  // A CR alone ends the line just as LF or NUL does.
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

TEST(UpdateKeyText, DecodesOnlyAnUncompressedPoint) {
  // A 65-byte key led by 0x04 decodes back to itself, and the whitespace around it is trimmed.
  std::vector<std::uint8_t> point(65, 0xAB);
  point[0] = 0x04;
  const std::string text = EncodeBase64(point);
  EXPECT_EQ(ParseUpdateKey(text), point);
  EXPECT_EQ(ParseUpdateKey(" " + text + "\n"), point);

  std::vector<std::uint8_t> compressed(point.begin(), point.begin() + 33);
  compressed[0] = 0x02;
  point[0] = 0x05;
  // These are rejected: empty text, a 33-byte key led by 0x02, a 65-byte key led by 0x05, the text
  // with its last four characters dropped, and a '*' in place of one character.
  const std::string rejected[] = {"", EncodeBase64(compressed), EncodeBase64(point), text.substr(0, text.size() - 4),
                                  text.substr(0, 10) + "*" + text.substr(11)};
  for (const std::string& bad : rejected) EXPECT_FALSE(ParseUpdateKey(bad)) << bad;
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
  // Lengths 0 to 7 cover every remainder modulo 3, so each padding form is round-tripped.
  for (std::size_t length = 0; length < 8; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(0xF0 + i * 7);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << length;
  }
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}), "Zm9vYg==");
  // The padding may be left off entirely.
  EXPECT_EQ(DecodeBase64("Zm9vYg"), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
  // These are rejected: five characters, which no byte count encodes; "Yh", whose unused low bits
  // are not zero; an inner space; one '=' where two are due; '-' from the URL-safe alphabet; and
  // padding alone.
  for (const char* bad : {"Zm9vY", "Zm9vYh==", "Zm9v Yg==", "Zm9vYg=", "Zm-vYg==", "===="}) {
    EXPECT_FALSE(DecodeBase64(bad)) << bad;
  }
}

using Environment = std::vector<std::pair<std::string, std::string>>;

TEST(ReplacementScript, MovesTheCheckedDownloadByItsOwnNameAndRestoresTheProgramWhenThatFails) {
  // The script waits about a second by pinging the loopback address twice. It then renames the
  // program to Launcher_back_up.exe and moves the download over it. If nothing arrived, it renames
  // the backup back, and finally it starts the program in the given folder. Every path is read
  // with delayed expansion from CG_UPDATE_ variables.
  const ReplacementScript script = MakeReplacementScript(
      "C:\\Games\\Launcher.exe", "C:\\Users\\me\\AppData\\Roaming\\123Game.exe", "D:\\Work", "C:\\Windows\\system32");
  EXPECT_EQ(script.text,
            "@setlocal EnableDelayedExpansion\r\n"
            R"(@"!CG_UPDATE_PING!" 127.0.0.1 -n 2 -w 1000 > nul )"
            "\r\n"
            R"(rename "!CG_UPDATE_PROGRAM!" "Launcher_back_up.exe")"
            "\r\n"
            R"(move  "!CG_UPDATE_DOWNLOAD!" "!CG_UPDATE_PROGRAM!")"
            "\r\n"
            R"(if not exist "!CG_UPDATE_PROGRAM!" rename "!CG_UPDATE_BACKUP!" "!CG_UPDATE_NAME!")"
            "\r\n"
            R"(start "" /d "!CG_UPDATE_FOLDER!" /normal "!CG_UPDATE_PROGRAM!")"
            "\r\n");
  // CG_UPDATE_NAME holds the program's bare file name because rename takes a new name without a
  // folder. CG_UPDATE_BACKUP sits beside the program.
  EXPECT_EQ(script.environment, (Environment{
                                    {"CG_UPDATE_PING", "C:\\Windows\\system32\\ping.exe"},
                                    {"CG_UPDATE_PROGRAM", "C:\\Games\\Launcher.exe"},
                                    {"CG_UPDATE_NAME", "Launcher.exe"},
                                    {"CG_UPDATE_DOWNLOAD", "C:\\Users\\me\\AppData\\Roaming\\123Game.exe"},
                                    {"CG_UPDATE_BACKUP", "C:\\Games\\Launcher_back_up.exe"},
                                    {"CG_UPDATE_FOLDER", "D:\\Work"},
                                }));
}

TEST(ReplacementScript, PathsWithPercentAndNonAsciiCharactersStayOutOfTheText) {
  // "D:\100% 游戏\Café%PATH%.exe", with the download in a folder named "%a%".
  const std::string folder = "D:\\100% \xE6\xB8\xB8\xE6\x88\x8F\\";
  const std::string name = "Caf\xC3\xA9%PATH%.exe";
  const ReplacementScript script = MakeReplacementScript(folder + name, "E:\\%a%\\-7" + name, folder, "C:\\%W%\\");
  // The text equals the one for plain paths, so the %, spaces and non-ASCII bytes in these paths
  // never reach it.
  EXPECT_EQ(script.text, MakeReplacementScript("C:\\x.exe", "D:\\y", "D:\\", "C:\\s").text);
  // Every byte of the text is ASCII.
  for (char c : script.text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  // A folder ending in a separator gets "." appended. The ping path is joined to the system folder
  // without doubling its trailing separator.
  EXPECT_EQ(script.environment, (Environment{
                                    {"CG_UPDATE_PING", "C:\\%W%\\ping.exe"},
                                    {"CG_UPDATE_PROGRAM", folder + name},
                                    {"CG_UPDATE_NAME", name},
                                    {"CG_UPDATE_DOWNLOAD", "E:\\%a%\\-7" + name},
                                    {"CG_UPDATE_BACKUP", folder + "Launcher_back_up.exe"},
                                    {"CG_UPDATE_FOLDER", folder + "."},
                                }));
}

}  // namespace
