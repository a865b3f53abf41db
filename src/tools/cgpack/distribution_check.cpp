/*
 * Checks a packed program or a configuration folder for what the client would refuse, cut or
 * ignore. ReadPackedProgram opens the appended archive through ConfigArchive, records every item
 * name, notes each unreadable item with a reason, and extracts cg.txt and style.png into a
 * DistributionContents. CheckDistribution then parses cg.txt with LauncherConfig, maps sections
 * and keys to lines with IniLines, and runs a Checker whose passes all append to one findings
 * vector: keys and widths, the update key, required items, then sprite rectangles.
 * CheckProgramFile runs on its own and looks only at the certificate table of a signed program.
 */
#include "tools/cgpack/distribution_check.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/packed/appended_archive.h"
#include "core/packed/config_archive.h"
#include "core/packed/config_schema.h"
#include "core/packed/field_text.h"
#include "core/packed/launcher_config.h"
#include "core/packed/png_info.h"
#include "core/packed/startup_messages.h"
#include "core/update/update_signature.h"
#include "tools/cgpack/ini_lines.h"

namespace {

using Severity = Finding::Severity;

// Holds references to the config, the line map and the findings vector owned by CheckDistribution,
// so a Checker must not outlive that call; every pass only appends findings.
struct Checker {
  const LauncherConfig& config;
  const IniLines& lines;
  std::vector<Finding>& findings;

  void Add(Severity severity, int line, std::string message) {
    findings.push_back({severity, line, std::move(message)});
  }

  // Formats the record number into the family's nameFormat; a name longer than the 32-byte buffer
  // is cut short.
  std::string SectionName(const SectionFamily& family, int n) const {
    char name[32];
    std::snprintf(name, sizeof name, family.nameFormat, n);
    return name;
  }

  // The numbered family a section name belongs to, and its number; nullptr otherwise.
  static const SectionFamily* FamilyOf(const std::string& section, int& number) {
    // The first family whose prefix matches wins, and `number` is set only when a family is
    // returned.
    for (const SectionFamily* family : AllFamilies()) {
      // Drops the last two characters of nameFormat, which assumes the format ends in a
      // two-character conversion, to get the section prefix that is compared case-insensitively.
      const std::string prefix = Lowercase(std::string_view(family->nameFormat, std::strlen(family->nameFormat) - 2));
      const std::string name = Lowercase(section);
      // Needs at least one character after the prefix, so a bare prefix with no number matches no
      // family.
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      // Rejects more than 9 digits so std::stoi cannot overflow an int, a leading zero so a prefix
      // followed by "01" is not read as record 1, and anything that is not a digit; front() is
      // safe because the name is longer than the prefix.
      if (digits.size() > 9 || digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      number = std::stoi(digits);
      return family;
    }
    return nullptr;
  }

  // Linear, case-insensitive search; both sides are lowercased on every comparison.
  static bool Known(std::span<const FieldSpec> fields, const std::string& key) {
    for (const FieldSpec& field : fields) {
      if (Lowercase(field.key) == Lowercase(key)) return true;
    }
    return false;
  }

  // Only kText fields are checked; a value as long as the width or longer is cut to width - 1
  // bytes, so with width 32 a 32-byte value warns "only the first 31 are kept" while a 31-byte
  // value passes.
  void CheckTextWidths(const char* section, std::span<const FieldSpec> fields) {
    for (const FieldSpec& field : fields) {
      if (field.kind != FieldKind::kText) continue;
      const char* value = config.GetString(section, field.key, nullptr);
      // A missing value (nullptr) is not a width problem and is skipped.
      if (value == nullptr || std::strlen(value) < field.width) continue;
      std::string message = "[";
      message.append(section).append("] ").append(field.key);
      message.append(" is ").append(std::to_string(std::strlen(value))).append(" bytes long; only the first ");
      message.append(std::to_string(field.width - 1)).append(" are kept");
      // KeyLine points at the key's last occurrence, whose value is the one read, or gives 0 when
      // the value does not come from a line in the file.
      Add(Severity::kWarning, lines.KeyLine(section, field.key), std::move(message));
    }
  }

  // Walks the entries in file order, so the warnings follow the order of cg.txt, then checks
  // widths on the parsed values.
  void CheckKeysAndWidths() {
    // Lowercased names of sections already reported, so a section with many keys produces one
    // section-level warning.
    std::set<std::string> reported;
    for (const IniLines::Entry& entry : lines.entries()) {
      const std::string section = Lowercase(entry.section);
      int number = 0;
      if (section == kGlobalSection) {
        if (!Known(SettingsFields(), entry.key) && !Known(OtherGlobalFields(), entry.key)) {
          Add(Severity::kWarning, entry.line, "unknown key " + entry.key + " in [global] is ignored");
        }
      } else if (const SectionFamily* family = FamilyOf(entry.section, number)) {
        // A missing count key reads as 0, which puts every section of that family beyond its
        // count.
        const int count = config.GetInt(kGlobalSection, family->countKey, 0);
        // A record above the family's count, or above kMaxRecordsPerFamily, is ignored as a whole,
        // so its keys are not checked one by one.
        if (number > count || number > kMaxRecordsPerFamily) {
          if (reported.insert(section).second) {
            Add(Severity::kWarning, lines.SectionLine(entry.section),
                "[" + entry.section + "] is beyond " + family->countKey + " and is ignored");
          }
        } else if (!Known(family->fields, entry.key)) {
          // Unknown keys inside an in-range record are reported per line, each occurrence on its
          // own line.
          Add(Severity::kWarning, entry.line, "unknown key " + entry.key + " in [" + entry.section + "] is ignored");
        }
      } else if (reported.insert(section).second) {
        // Keys before any header have an empty section name; because "" goes into `reported`, only
        // the first such key is warned about, at its own line, while an unknown section is
        // reported once at its header.
        Add(Severity::kWarning, section.empty() ? entry.line : lines.SectionLine(entry.section),
            section.empty() ? "keys before the first section are ignored"
                            : "unknown section [" + entry.section + "] is ignored");
      }
    }

    // Widths are taken from the parsed config, not from the raw entries, so only the value that
    // counts is measured.
    CheckTextWidths(kGlobalSection, SettingsFields());
    CheckTextWidths(kGlobalSection, OtherGlobalFields());
    for (const SectionFamily* family : AllFamilies()) {
      // Only records 1 to min(count, kMaxRecordsPerFamily) are read; with a count of 5 and a
      // maximum of 3, records 4 and 5 are neither width-checked nor read.
      const int count = std::min(config.GetInt(kGlobalSection, family->countKey, 0), kMaxRecordsPerFamily);
      for (int n = 1; n <= count; ++n) CheckTextWidths(SectionName(*family, n).c_str(), family->fields);
      if (config.GetInt(kGlobalSection, family->countKey, 0) > kMaxRecordsPerFamily) {
        Add(Severity::kWarning, lines.KeyLine(kGlobalSection, family->countKey),
            std::string(family->countKey) + " is above " + std::to_string(kMaxRecordsPerFamily) +
                "; only that many records are read");
      }
    }
  }

  // An update is installed only when it is signed with the distribution's key.
  void CheckUpdateKey() {
    const LauncherSettings& settings = config.GetSettings();
    // An empty updateKey means the distribution carries no key.
    const bool hasKey = settings.updateKey[0] != '\0';
    // A key that is present but does not parse is an error; no key together with a versionUrl is
    // only a warning; a valid key, or neither setting, gives no finding.
    if (hasKey && !ParseUpdateKey(FieldText(settings.updateKey))) {
      Add(Severity::kError, lines.KeyLine(kGlobalSection, "updateKey"),
          "updateKey is not a base64 P-256 public key (cgpack keygen makes one): every update will be refused");
    } else if (!hasKey && settings.versionUrl[0] != '\0') {
      Add(Severity::kWarning, lines.KeyLine(kGlobalSection, "versionUrl"),
          "versionUrl is set but updateKey is not: the client will refuse every update (cgpack keygen makes a key)");
    }
  }

  void RequireItem(const DistributionContents& contents, const std::string& name, int line, const std::string& why) {
    // A reason in `unreadable` takes precedence, so an item that is present but unreadable is
    // never also reported as absent.
    if (const auto unreadable = contents.unreadable.find(name); unreadable != contents.unreadable.end()) {
      Add(Severity::kError, line, name + " " + unreadable->second + " (" + why + ")");
    } else if (contents.items.count(name) == 0) {
      Add(Severity::kError, line, "the archive lacks " + name + " (" + why + ")");
    }
  }

  void CheckItems(const DistributionContents& contents) {
    RequireItem(contents, "config/main1.png", 0, "the launcher picture");
    RequireItem(contents, "config/style.png", 0, "the game window's sprite sheet");
    RequireItem(contents, "config/logo.png", 0, "the game window's logo");
    const auto& links = config.GetLinks();
    for (std::size_t i = 0; i < links.size(); ++i) {
      // Only links whose type is 1 to 3 need button faces; the faces are named by the link's
      // 1-based position, so a third link of type 2 needs config/3_n.png and config/3_d.png,
      // reported at the [link3] header.
      if (links[i].type < 1 || links[i].type > 3) continue;
      const std::string n = std::to_string(i + 1);
      const int line = lines.SectionLine("link" + n);
      RequireItem(contents, "config/" + n + "_n.png", line, "face of link button " + n);
      RequireItem(contents, "config/" + n + "_d.png", line, "pressed face of link button " + n);
    }
  }

  // The sprite rectangle p, moved down by `offsetY`, must lie inside the sheet.
  bool InsideSheet(const GamePicInfo& p, std::int64_t offsetY, const PngSize& sheet) const {
    // Widens to 64 bits so adding the offset, the width and the height to 32-bit values cannot
    // overflow; with y = 10, height = 20, offset 0 and a sheet 30 high, 10 + 20 <= 30 and the
    // rectangle is inside.
    const std::int64_t y = std::int64_t{p.y} + offsetY;
    return p.x >= 0 && y >= 0 && p.width >= 0 && p.height >= 0 && std::int64_t{p.x} + p.width <= sheet.width &&
           y + p.height <= sheet.height;
  }

  // Without a sheet (style.png absent or not a PNG) only the gamePic indices are checked, not the
  // rectangles.
  void CheckSprites(const std::optional<PngSize>& sheet) {
    const auto& pics = config.GetGamePics();
    // gamePic indices are 1-based, so index 0 and any index above the number of records are
    // invalid.
    const auto valid = [&](std::int32_t index) {
      return index >= 1 && index <= static_cast<std::int32_t>(pics.size());
    };
    const auto& edges = config.GetEdgeImages();
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const std::string key = "edgeImage" + std::to_string(i + 1);
      const int line = lines.KeyLine(kGlobalSection, key);
      if (!valid(edges[i])) {
        Add(Severity::kError, line,
            key + " = " + std::to_string(edges[i]) + " names no gamePic record (there are " +
                std::to_string(pics.size()) + ")");
      } else if (sheet && !InsideSheet(pics[edges[i] - 1], 0, *sheet)) {
        Add(Severity::kError, line,
            key + ": the rectangle of gamePic" + std::to_string(edges[i]) + " lies outside style.png");
      }
    }
    const auto& buttons = config.GetGameButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string section = "gamebutton" + std::to_string(i + 1);
      // Prefers the line of the button's image key and falls back to its section header when the
      // key is absent.
      const int line =
          lines.KeyLine(section, "image") != 0 ? lines.KeyLine(section, "image") : lines.SectionLine(section);
      if (!valid(buttons[i].image)) {
        Add(Severity::kError, line,
            "[" + section + "] image = " + std::to_string(buttons[i].image) +
                " names no gamePic record; the button will not be made");
        // With no valid picture there is no rectangle to test, so the row checks are skipped.
        continue;
      }
      const GamePicInfo& p = pics[buttons[i].image - 1];
      // A button's three faces are stacked downward in the sheet, each offset by height +
      // interval: with height 20 and interval 2 the rows start at y, y + 22 and y + 44, and each
      // row that falls outside gets its own error.
      for (int row = 0; sheet && row < 3; ++row) {
        if (InsideSheet(p, std::int64_t{row} * (std::int64_t{p.height} + p.interval), *sheet)) continue;
        static const char* const kRows[] = {"normal", "pressed", "hover"};
        Add(Severity::kError, line,
            "[" + section + "] the " + kRows[row] + " face (row " + std::to_string(row) + " of gamePic" +
                std::to_string(buttons[i].image) + ") lies outside style.png");
      }
    }
  }
};

// Names of the ZIP compression methods an operator's tools may choose.
std::string MethodName(std::uint16_t method) {
  // Gives the name of a method the client cannot inflate; any unlisted method gets no name and is
  // shown by number only.
  switch (method) {
    case 1: return " (shrink)";
    case 6: return " (implode)";
    case 9: return " (Deflate64)";
    case 12: return " (bzip2)";
    case 14: return " (LZMA)";
    case 93: return " (Zstandard)";
    case 95: return " (XZ)";
    case 98: return " (PPMd)";
    case 99: return " (AES encryption)";
    default: return "";
  }
}

std::string WhyUnreadable(const ConfigArchive::Item& item) {
  // Encryption is reported before the method, so an encrypted item always gets this reason
  // whatever its compression.
  if (item.encrypted) return "is encrypted, which the client cannot read: pack it unencrypted";
  return "is compressed with method " + std::to_string(item.method) + MethodName(item.method) +
         ", which the client cannot inflate: store or deflate it (cgpack build deflates)";
}

}  // namespace

// Adds to `contents` without clearing it; false only when no archive is found, while damaged or
// unreadable items still return true and are noted in `unreadable`.
bool ReadPackedProgram(std::span<const std::uint8_t> program, DistributionContents& contents, std::string& error) {
  ConfigArchive archive;
  switch (archive.Open(program)) {
    case ConfigArchive::OpenResult::kOpened: break;
    case ConfigArchive::OpenResult::kNothingAppended:
      error = std::string(kMsgNothingAppended) + " (nothing is appended to the program)";
      return false;
    case ConfigArchive::OpenResult::kNotZip:
      // The hint depends on whether the program carries a certificate table: with one, the archive
      // must end exactly where the table begins.
      error = FindCertificateTable(program.data(), program.size())
                  ? std::string(kMsgOpenZip) +
                        " (the bytes between the program and its certificate table are not one ZIP archive that "
                        "ends where the table begins: pack first, then sign)"
                  : std::string(kMsgOpenZip) + " (the appended bytes are not a ZIP archive)";
      return false;
  }
  // Every item enters `items`, readable or not, so RequireItem can tell "unreadable" apart from
  // "absent".
  for (const ConfigArchive::Item& item : archive.Items()) {
    contents.items.insert(item.name);
    if (!ConfigArchive::CanRead(item)) contents.unreadable[item.name] = WhyUnreadable(item);
  }
  // A failed extraction marks the item damaged only when it is listed and not already unreadable;
  // an item that is absent just stays nullopt.
  const auto extract = [&](const char* name, std::optional<std::vector<std::uint8_t>>& into) {
    into = archive.Extract(name);
    if (!into && contents.items.count(name) != 0 && contents.unreadable.count(name) == 0) {
      contents.unreadable[name] = "is damaged: its data does not inflate to its recorded size and checksum";
    }
  };
  // Only these two items are extracted; every other item is checked by name alone.
  extract("config/cg.txt", contents.iniText);
  extract("config/style.png", contents.stylePng);
  return true;
}

std::vector<Finding> CheckProgramFile(std::span<const std::uint8_t> program) {
  std::vector<Finding> findings;
  const auto table = FindCertificateTable(program.data(), program.size());
  // An unsigned program has no certificate table, so it gives no findings.
  if (!table) return findings;
  const auto beyond = BytesBeyondCertificates(program.data(), program.size(), *table);
  if (beyond && *beyond > 0) {
    findings.push_back({Severity::kWarning, 0,
                        std::to_string(*beyond) +
                            " bytes in or behind the certificate table belong to no certificate: the signature "
                            "does not cover them and the client never reads them (were they added after signing?)"});
  }
  return findings;
}

std::vector<Finding> CheckDistribution(const DistributionContents& contents) {
  std::vector<Finding> findings;
  // Without cg.txt nothing else can be checked, so a single error is returned, with the unreadable
  // reason when there is one.
  if (!contents.iniText) {
    const auto unreadable = contents.unreadable.find("config/cg.txt");
    findings.push_back({Severity::kError, 0,
                        unreadable != contents.unreadable.end() ? "config/cg.txt " + unreadable->second
                                                                : "the archive lacks config/cg.txt"});
    return findings;
  }
  LauncherConfig config;
  if (!config.LoadIniData(*contents.iniText)) {
    findings.push_back({Severity::kError, 0, "config/cg.txt cannot be parsed"});
    return findings;
  }
  // IniLines reads the same bytes that LoadIniData parsed, so its line numbers match what the
  // client saw.
  const std::string_view text(reinterpret_cast<const char*>(contents.iniText->data()), contents.iniText->size());
  const IniLines lines(text);
  Checker checker{config, lines, findings};

  // A failed ParseConfig is reported as linkCount below 1; only the key and width checks still run
  // after it.
  if (!config.ParseConfig()) {
    checker.Add(Severity::kError, lines.KeyLine(kGlobalSection, "linkCount"),
                "linkCount is below 1: the client ends at start without a message");
    checker.CheckKeysAndWidths();
    return findings;
  }
  checker.CheckKeysAndWidths();
  checker.CheckUpdateKey();
  checker.CheckItems(contents);
  // Stays nullopt when style.png is absent, which CheckItems already reports, or not a PNG, which
  // is reported just below; CheckSprites then checks indices only.
  std::optional<PngSize> sheet;
  if (contents.stylePng) {
    sheet = ReadPngSize(*contents.stylePng);
    if (!sheet) checker.Add(Severity::kError, 0, "config/style.png is not a PNG picture");
  }
  checker.CheckSprites(sheet);
  return findings;
}
