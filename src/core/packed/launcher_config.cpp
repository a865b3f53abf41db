/*
 * Loads a distribution's settings from the archive appended to the program file: the archive is
 * opened, config/cg.txt is extracted and parsed by SimpleIni, and the schema tables drive copying
 * its values into LauncherSettings and the per-family record vectors. The steps must run in that
 * order, as each reads state the previous one left in archive_ or ini_; LoadPackedConfiguration
 * chains them and stops at the first failure. Failures are passed as startup messages to the
 * optional reporter.
 */
#include "core/packed/launcher_config.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/packed/config_schema.h"
#include "core/packed/startup_messages.h"

namespace {

// A numbered name from a format such as "link%d": the number written in place of its
// "%d" (integer formatting; the Windows program has no printf).
std::string NumberedName(std::string_view format, std::int32_t number) {
  // Without "%d" the whole format is kept and the number appended: "link%d" with 3 gives "link3",
  // "menu" with 2 gives "menu2".
  const std::size_t mark = format.find("%d");
  std::string name(format.substr(0, mark));
  name += std::to_string(number);
  if (mark != std::string_view::npos) name += format.substr(mark + 2);
  return name;
}

}  // namespace

// Keeps SimpleIni's type out of the header.
class CSimpleIniCaseHolder : public CSimpleIniA {};

LauncherConfig::LauncherConfig() : ini_(std::make_unique<CSimpleIniCaseHolder>()) {}
// Defined here, where the holder type is complete, as unique_ptr's deleter requires.
LauncherConfig::~LauncherConfig() = default;

void LauncherConfig::ReportFailure(const char* message) const {
  if (reporter_ && message != nullptr) reporter_(message);
}

bool LauncherConfig::OpenArchive(std::span<const std::uint8_t> programFile) {
  switch (archive_.Open(programFile)) {
    case ConfigArchive::OpenResult::kOpened: return true;
    case ConfigArchive::OpenResult::kNothingAppended: ReportFailure(kMsgNothingAppended); return false;
    case ConfigArchive::OpenResult::kNotZip: ReportFailure(kMsgOpenZip); return false;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

std::optional<std::vector<std::uint8_t>> LauncherConfig::ExtractItem(std::string_view name) const {
  return archive_.Extract(name);
}

bool LauncherConfig::LoadIni(const char* name) {
  const auto item = ExtractItem(name);
  if (!item) {
    ReportFailure(kMsgReadIni);
    return false;
  }
  if (!LoadIniData(*item)) {
    ReportFailure(kMsgLoadIni);
    return false;
  }
  return true;
}

bool LauncherConfig::LoadIniData(std::span<const std::uint8_t> text) {
  // Reset drops the keys of any earlier load, so a second load does not merge with the first.
  ini_->Reset();
  // UTF-8 mode: values stay UTF-8 and a leading byte-order mark is skipped.
  ini_->SetUnicode(true);
  return ini_->LoadData(reinterpret_cast<const char*>(text.data()), text.size()) >= 0;
}

const char* LauncherConfig::GetString(const char* section, const char* key, const char* defaultValue) const {
  return ini_->GetValue(section, key, defaultValue);
}

// Only a missing key gives the default; a present but non-numeric value parses to 0, so "port=abc"
// gives 0 while a missing port gives 80.
std::int32_t LauncherConfig::GetInt(const char* section, const char* key, std::int32_t defaultValue) const {
  const char* value = ini_->GetValue(section, key, nullptr);
  return value == nullptr ? defaultValue : ParseIntLikeAtoi(value);
}

// record must point to the type whose offsets built fields; memcpy writes each value at its offset
// without alignment demands.
void LauncherConfig::ReadFields(const char* section, std::span<const FieldSpec> fields, void* record) {
  auto* base = static_cast<char*>(record);
  for (const FieldSpec& field : fields) {
    char* target = base + field.offset;
    switch (field.kind) {
      case FieldKind::kInt: {
        const std::int32_t value = GetInt(section, field.key, field.intDefault);
        std::memcpy(target, &value, sizeof value);
        break;
      }
      case FieldKind::kBool: {
        // Any value of 1 or more is true; "0", "-3" and "yes" (which parses to 0) are false.
        const bool value = GetInt(section, field.key, field.intDefault) >= 1;
        std::memcpy(target, &value, sizeof value);
        break;
      }
      case FieldKind::kText: CopyCut(target, field.width, GetString(section, field.key, field.textDefault)); break;
    }
  }
}

template <typename Record>
void LauncherConfig::ReadFamily(const SectionFamily& family, std::vector<Record>& records) {
  records.clear();
  // A zero or negative count reads no sections and a larger one is cut to kMaxRecordsPerFamily.
  // Sections are numbered from 1, and a missing section yields a record of defaults.
  const std::int32_t count = std::min(GetInt(kGlobalSection, family.countKey, 0), kMaxRecordsPerFamily);
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::string section = NumberedName(family.nameFormat, n);
    Record record;
    ReadFields(section.c_str(), family.fields, &record);
    records.push_back(record);
  }
}

bool LauncherConfig::ParseConfig() {
  CopyCut(gameheader_, sizeof gameheader_, GetString(kGlobalSection, "gameheader", ""));
  links_.clear();
  const std::int32_t linkCount = GetInt(kGlobalSection, "linkCount", 0);

  // Resetting first means an earlier parse leaves no values behind.
  settings_ = LauncherSettings{};
  ReadFields(kGlobalSection, SettingsFields(), &settings_);

  edgeImages_.clear();
  for (int n = 1; n <= kEdgeImageCount; ++n) {
    const std::string key = "edgeImage" + std::to_string(n);
    edgeImages_.push_back(GetInt(kGlobalSection, key.c_str(), kEdgeImageDefault));
  }

  // With no links the parse fails, though gameheader, settings and edge images are already filled
  // and links_ is empty.
  if (linkCount < 1) return false;
  ReadFamily(LinkFamily(), links_);
  ReadFamily(MenuFamily(), menus_);
  ReadFamily(GamePicFamily(), gamePics_);
  ReadFamily(GameButtonFamily(), gameButtons_);
  return true;
}

bool LoadPackedConfiguration(LauncherConfig& config, std::span<const std::uint8_t> programFile) {
  // OpenArchive and LoadIni report their own failures; a false from ParseConfig produces no
  // message.
  return config.OpenArchive(programFile) && config.LoadIni("config/cg.txt") && config.ParseConfig();
}
