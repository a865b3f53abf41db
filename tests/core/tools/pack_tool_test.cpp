/*
 * Exercises the pack tool's pieces against fixture-made programs and archives: text escaping for
 * JSON output and terminal messages, appending a configuration archive to a program, finding INI
 * lines, and the distribution check that reports what the client would fail on. Most damaged
 * inputs are built by copying a good one and changing a single thing, so each case's finding can
 * be traced to that change. The ZIP helpers further down rewrite entries in place to mimic
 * archives written by other tools. The last tests check how bytes around a signed program's
 * certificate table are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/packed/launcher_config.h"
#include "fixtures.h"
#include "tools/cgpack/distribution_builder.h"
#include "tools/cgpack/distribution_check.h"
#include "tools/cgpack/ini_lines.h"
#include "tools/cgpack/json_text.h"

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
      {"\x1b[2J\x7f", "\"\\u001b[2J\\u007f\""},                      // terminal controls
      {"\xC2\x9B"
       "31m\xC2\xA0",
       "\"\\u009b31m\xC2\xA0\""},  // C1 CSI; no-break space kept
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JsonString(in), out) << in;
}

TEST(PrintableText, EscapesWhatATerminalWouldObey) {
  const std::pair<std::string, std::string> cases[] = {
      {"config/cg.txt:3: unknown key 中文", "config/cg.txt:3: unknown key 中文"},
      {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"\xC2\x9B"
       "2J \xC2\x85",
       "\\u009b2J \\u0085"},
      {"\x9B"
       "2J",
       "\\x9b2J"},  // a lone C1 byte, as an 8-bit terminal reads it
      {"a\xFF\xE4\xB8", "a\\xff\\xe4\\xb8"},
      {"C:\\path\\x", "C:\\path\\x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PrintableText(in), out) << out;
}

// Wraps one INI text as the archive's only entry, config/cg.txt.
std::vector<PackedFile> Files(const std::string& ini) {
  return {{"config/cg.txt", ToBytes(ini)}};
}

TEST(BuildDistribution, AppendsReadableArchive) {
  const Bytes program = MakePe({{0x400, 0x200}});
  // The last argument is the replace flag; false refuses a program that already carries an
  // archive.
  const BuildOutcome built = BuildDistribution(program, Files("[global]\nlinkCount=1\ntitle=one\n"), false);
  ASSERT_TRUE(built.ok) << built.error;
  // The built file starts with the program's bytes unchanged, and the archive follows them.
  EXPECT_TRUE(std::equal(program.begin(), program.end(), built.bytes.begin()));
  LauncherConfig config;
  ASSERT_TRUE(LoadPackedConfiguration(config, built.bytes));
  EXPECT_STREQ(config.GetSettings().title, "one");
}

TEST(BuildDistribution, AnAlreadyPackedProgramNeedsReplace) {
  const Bytes program = MakePe({{0x400, 0x200}});
  const Bytes once = BuildDistribution(program, Files("[global]\nlinkCount=1\ntitle=one\n"), false).bytes;

  const BuildOutcome refused = BuildDistribution(once, Files("[global]\nlinkCount=1\ntitle=two\n"), false);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("--replace"), std::string::npos);

  const BuildOutcome replaced = BuildDistribution(once, Files("[global]\nlinkCount=1\ntitle=two\n"), true);
  ASSERT_TRUE(replaced.ok);
  // The titles "one" and "two" have the same length, so equal growth over the bare program shows
  // the old archive was swapped out rather than a second one appended.
  EXPECT_EQ(replaced.bytes.size() - program.size(), once.size() - program.size());
  LauncherConfig config;
  ASSERT_TRUE(LoadPackedConfiguration(config, replaced.bytes));
  EXPECT_STREQ(config.GetSettings().title, "two");
}

TEST(BuildDistribution, RefusesWhatIsNotAProgramAndASignedOne) {
  // Replace is set, so both refusals come from the input itself, not from an archive already
  // there.
  EXPECT_FALSE(BuildDistribution(ToBytes("just text"), Files("[global]\n"), true).ok);
  const BuildOutcome signedProgram = BuildDistribution(SignPe(MakePe({{0x400, 0x200}})), Files("[global]\n"), true);
  EXPECT_FALSE(signedProgram.ok);
  EXPECT_NE(signedProgram.error.find("pack the unsigned program, then sign the result"), std::string::npos);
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
  // items is erased by name in the check test. Every file the ini and the sheet call for is
  // listed, so the unchanged contents give no finding.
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
  // Each damaged copy starts from GoodContents, so its finding can only come from the one member
  // changed here.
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
  // The untouched contents must give no finding at all, so any finding below comes from its case's
  // change.
  EXPECT_TRUE(CheckDistribution(GoodContents()).empty());
  for (const Case& c : cases) {
    const auto findings = CheckDistribution(c.contents);
    // Other findings may come along; a case passes when one finding matches the severity, the line
    // and a part of the message.
    const auto match = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.severity == c.severity && f.line == c.line && f.message.find(c.messagePart) != std::string::npos;
    });
    EXPECT_NE(match, findings.end()) << c.what;
  }
}

}  // namespace

namespace {

// Reads width bytes at `at` as a little-endian number, the ZIP byte order: the bytes 50 4B 03 04
// give 0x04034B50. bytes.at throws when the range runs past the end.
std::uint32_t Get(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
  return value;
}

// Marks the entry `name` of `zip` as packed with `method` (and encrypted), in its local
// header and its central directory entry, as another ZIP tool would have written it.
Bytes Repack(Bytes zip, const std::string& name, std::uint16_t method, bool encrypted) {
  // flags is the offset of the general-purpose flag word, and the method word sits two bytes after
  // it. Nothing changes unless the entry's name stands exactly at nameAt. Setting bit 0 only marks
  // the entry as encrypted; no bytes are actually encrypted.
  const auto patch = [&](std::size_t flags, std::size_t nameAt) {
    if (std::string(zip.begin() + nameAt, zip.begin() + nameAt + name.size()) != name) return;
    zip[flags] |= encrypted ? 1 : 0;
    zip[flags + 2] = static_cast<std::uint8_t>(method);
    zip[flags + 3] = static_cast<std::uint8_t>(method >> 8);
  };
  // Scans every offset for the two record signatures. A local header keeps its flags at 6 and its
  // name at 30, and a central directory entry keeps its flags at 8 and its name at 46.
  for (std::size_t at = 0; at + 46 <= zip.size(); ++at) {
    const std::uint32_t signature = Get(zip, at, 4);
    if (signature == 0x04034B50) patch(at + 6, at + 30);
    if (signature == 0x02014B50) patch(at + 8, at + 46);
  }
  return zip;
}

TEST(CheckPackedProgram, NamesWhyTheClientCannotReadAnItem) {
  const std::string ini = "[global]\nlinkCount=1\n[link1]\ntype=4\n";
  const auto zip = [&](const std::string& png = "png") {
    return MakeZip(
        {{"config/cg.txt", ini}, {"config/main1.png", png}, {"config/style.png", "png"}, {"config/logo.png", "png"}},
        true);
  };
  const Bytes program = MakePe({{0x400, 0x200}});
  Bytes damaged = zip();
  // Assumes the archive starts with cg.txt's local header. Its data follows the 30 fixed bytes,
  // the name (length at 26) and the extra field (length at 28). Flipping bit 0x20 of the data's
  // second byte changes a letter's case, altering the stored text without changing its length.
  damaged[30 + Get(damaged, 26, 2) + Get(damaged, 28, 2) + 1] ^= 0x20;  // a letter of cg.txt's stored text
  struct Case {
    const char* what;
    Bytes file;
    std::string finding;  // empty: the archive cannot be read at all
  };
  // Method 12 has a name in the message, while method 7 is reported by number only.
  const Case cases[] = {
      {"cg.txt in bzip2", Concat(program, Repack(zip(), "config/cg.txt", 12, false)),
       "config/cg.txt is compressed with method 12 (bzip2), which the client cannot inflate"},
      {"cg.txt in an unnamed method", Concat(program, Repack(zip(), "config/cg.txt", 7, false)),
       "config/cg.txt is compressed with method 7, which"},
      {"an encrypted launcher picture", Concat(program, Repack(zip(), "config/main1.png", 0, true)),
       "config/main1.png is encrypted, which the client cannot read: pack it unencrypted (the launcher picture)"},
      {"a damaged cg.txt", Concat(program, damaged), "config/cg.txt is damaged"},
      {"a trailer between the archive and the certificate table", SignPe(Concat(Concat(program, zip()), Bytes(9, 1))),
       ""},
  };
  for (const Case& c : cases) {
    DistributionContents contents;
    std::string error;
    const bool read = ReadPackedProgram(c.file, contents, error);
    // An empty finding marks a case where reading must fail. Here, bytes between the archive and
    // the certificate table keep the archive from being read, and the error tells the operator to
    // pack first, then sign.
    if (c.finding.empty()) {
      EXPECT_FALSE(read) << c.what;
      EXPECT_NE(error.find("pack first, then sign"), std::string::npos) << c.what;
      continue;
    }
    ASSERT_TRUE(read) << c.what << ": " << error;
    const auto findings = CheckDistribution(contents);
    const auto has = [&](const std::string& part) {
      return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == Finding::Severity::kError && f.message.find(part) != std::string::npos;
      });
    };
    EXPECT_TRUE(has(c.finding)) << c.what;
    // An item the client cannot read is reported with the reason, not as missing from the archive.
    EXPECT_FALSE(has("the archive lacks")) << c.what;
  }
}

TEST(CheckProgramFile, WarnsAboutBytesTheSignatureDoesNotCover) {
  const Bytes packed = PackedProgram({{"config/cg.txt", "[global]\nlinkCount=1\n"}});
  // A second archive is hidden in the signed program's certificate table, where the signature does
  // not cover it.
  const Bytes stuffed = StuffCertificateTable(SignPe(packed), MakeZip({{"config/cg.txt", "[global]\n"}}));
  EXPECT_TRUE(CheckProgramFile(packed).empty());
  EXPECT_TRUE(CheckProgramFile(SignPe(packed)).empty());
  const auto findings = CheckProgramFile(stuffed);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].severity, Finding::Severity::kWarning);
  // The warning's byte count equals exactly what the stuffing added to the plainly signed file.
  const std::size_t extra = stuffed.size() - SignPe(packed).size();
  EXPECT_EQ(findings[0].message.find(std::to_string(extra) + " bytes in or behind the certificate table"), 0u)
      << findings[0].message;
  // What the check reads is what the client reads: the operator's archive.
  DistributionContents contents;
  std::string error;
  // The archive read back is the one placed before the signature, not the one stuffed into the
  // table.
  ASSERT_TRUE(ReadPackedProgram(stuffed, contents, error));
  EXPECT_EQ(contents.iniText, ToBytes("[global]\nlinkCount=1\n"));
}

}  // namespace
