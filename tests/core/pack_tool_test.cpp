/*
 * Tests the packing tool's pieces: JSON string escaping, building a distribution by appending a
 * configuration archive to a program, finding the line a setting comes from, and checking a
 * distribution's contents for problems the client would hit. Files wraps an ini text as the single
 * config/cg.txt entry. GoodContents gives a passing distribution that each CheckDistribution case
 * damages by adding ini lines or removing entries. Each case then looks for one finding with the
 * expected severity, line and message part.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cgpack/distribution_builder.h"
#include "cgpack/distribution_check.h"
#include "cgpack/ini_lines.h"
#include "cgpack/json_text.h"
#include "fixtures.h"
#include "packed/launcher_config.h"

namespace {

TEST(JsonString, EscapesAndReplacesInvalidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"tab\tline\n", "\"tab\\u0009line\\u000a\""},
      {"中文", "\"中文\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"a\xFF"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},
      {"\xE4\xB8", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // a character cut by a field's width
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong form
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JsonString(in), out) << in;
}

std::vector<PackedFile> Files(const std::string& ini) {
  return {{"config/cg.txt", ToBytes(ini)}};
}

TEST(BuildDistribution, AppendsReadableArchive) {
  // The output must start with the program byte for byte, and reading the packed configuration
  // back must give the title "one".
  const Bytes program = MakePe({{0x400, 0x200}});
  const BuildOutcome built = BuildDistribution(program, Files("[global]\nlinkCount=1\ntitle=one\n"), false);
  ASSERT_TRUE(built.ok) << built.error;
  EXPECT_TRUE(std::equal(program.begin(), program.end(), built.bytes.begin()));
  LauncherConfig config;
  ASSERT_TRUE(LoadPackedConfiguration(config, built.bytes));
  EXPECT_STREQ(config.GetSettings().title, "one");
}

TEST(BuildDistribution, AnAlreadyPackedProgramNeedsReplace) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const Bytes once = BuildDistribution(program, Files("[global]\nlinkCount=1\ntitle=one\n"), false).bytes;

  // Packing an already packed program fails with an error naming --replace unless replace is set.
  // With replace, the old archive is dropped, so the appended part has the first build's length
  // ("one" and "two" are both three bytes).
  const BuildOutcome refused = BuildDistribution(once, Files("[global]\nlinkCount=1\ntitle=two\n"), false);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("--replace"), std::string::npos);

  const BuildOutcome replaced = BuildDistribution(once, Files("[global]\nlinkCount=1\ntitle=two\n"), true);
  ASSERT_TRUE(replaced.ok);
  EXPECT_EQ(replaced.bytes.size() - program.size(), once.size() - program.size());
  LauncherConfig config;
  ASSERT_TRUE(LoadPackedConfiguration(config, replaced.bytes));
  EXPECT_STREQ(config.GetSettings().title, "two");
}

TEST(BuildDistribution, RefusesWhatIsNotAProgram) {
  // Text that is not a program is refused even with replace set.
  EXPECT_FALSE(BuildDistribution(ToBytes("just text"), Files("[global]\n"), true).ok);
}

TEST(IniLines, FindsTheLineThatCounts) {
  const IniLines lines("\xEF\xBB\xBF; comment\n[Global]\r\ntitle=a\r\nTITLE = b\rno equals\n[link1]\nurl=x");
  EXPECT_EQ(lines.SectionLine("global"), 2);
  EXPECT_EQ(lines.KeyLine("GLOBAL", "title"), 4);
  EXPECT_EQ(lines.KeyLine("link1", "url"), 7);
  EXPECT_EQ(lines.KeyLine("link1", "type"), 0);
}

// The contents of a distribution that passes the check, to be damaged by each case.
DistributionContents GoodContents(const std::string& extraGlobal = "", const std::string& extraSections = "") {
  DistributionContents contents;
  contents.iniText = ToBytes(
      "[global]\nlinkCount=2\npicCount=2\ngameButtonCount=1\n"
      "edgeImage1=1\nedgeImage2=1\nedgeImage3=1\nedgeImage4=1\nedgeImage5=1\nedgeImage6=1\nedgeImage7=1\n"
      "edgeImage8=2\n" +
      extraGlobal +
      "[link1]\ntype=1\n[link2]\ntype=4\n"
      "[gamePic1]\nx=0\ny=0\nwidth=6\nheight=27\n"
      "[gamePic2]\nx=10\ny=0\nwidth=28\nheight=26\ninterval=3\n"
      "[gamebutton1]\ntype=5\nimage=2\n" +
      extraSections);
  // A 40 x 90 sheet: the button's three rows end at 26 + 29 + 29 = 84.
  contents.stylePng =
      Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 40, 0, 0, 0, 90};
  // items holds archive entry names, and cases erase from it to stand for missing files.
  contents.items = {"config/cg.txt",   "config/main1.png", "config/style.png",
                    "config/logo.png", "config/1_n.png",   "config/1_d.png"};
  return contents;
}

TEST(CheckDistribution, FindsWhatTheClientWouldStumbleOver) {
  struct Case {
    const char* what;
    DistributionContents contents;
    Finding::Severity severity;
    int line;
    std::string messagePart;
  };
  using S = Finding::Severity;
  auto missingFace = GoodContents();
  missingFace.items.erase("config/1_d.png");
  auto missingLogo = GoodContents();
  missingLogo.items.erase("config/logo.png");
  auto smallSheet = GoodContents();
  (*smallSheet.stylePng)[23] = 60;  // height 60: the button's third row falls outside
  auto noIni = GoodContents();
  noIni.iniText.reset();
  const Case cases[] = {
      {"no link", GoodContents("linkCount=0\n"), S::kError, 13, "linkCount"},
      {"missing pressed face", missingFace, S::kError, 13, "config/1_d.png"},
      {"missing logo", missingLogo, S::kError, 0, "config/logo.png"},
      {"edge index past the sprites", GoodContents("edgeImage3=5\n"), S::kError, 13, "edgeImage3"},
      {"edge index zero", GoodContents("edgeImage8=0\n"), S::kError, 13, "edgeImage8"},
      {"button image past the sprites", GoodContents("", "image=3\n"), S::kError, 31, "image = 3"},
      {"button row outside the sheet", smallSheet, S::kError, 30, "hover face"},
      {"value longer than its field", GoodContents("server=" + std::string(70, 's') + "\n"), S::kWarning, 13,
       "only the first 63"},
      {"unknown key", GoodContents("colour=1\n"), S::kWarning, 13, "colour"},
      {"unknown section", GoodContents("", "[extras]\na=1\n"), S::kWarning, 31, "[extras]"},
      {"section beyond its count", GoodContents("", "[link3]\ntype=1\n"), S::kWarning, 31, "linkCount"},
      {"no cg.txt", noIni, S::kError, 0, "config/cg.txt"},
  };
  // The undamaged contents must produce no finding of any kind.
  EXPECT_TRUE(CheckDistribution(GoodContents()).empty());
  for (const Case& c : cases) {
    const auto findings = CheckDistribution(c.contents);
    // A case passes when any finding matches severity, line and message fragment; other findings
    // may also be present.
    const auto match = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.severity == c.severity && f.line == c.line && f.message.find(c.messagePart) != std::string::npos;
    });
    EXPECT_NE(match, findings.end()) << c.what;
  }
}

}  // namespace
