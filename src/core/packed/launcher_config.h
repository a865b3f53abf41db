#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/packed/config_archive.h"
#include "core/packed/config_records.h"

class CSimpleIniCaseHolder;

// The configuration of one distribution: the archive appended to the program file and
// the settings parsed from its config/cg.txt. Filled once at start-up, read-only after.
class LauncherConfig {
 public:
  // Shows a start-up failure text; the platform puts it in a message box.
  using FailureReporter = std::function<void(const char* message)>;

  LauncherConfig();
  ~LauncherConfig();
  LauncherConfig(const LauncherConfig&) = delete;
  LauncherConfig& operator=(const LauncherConfig&) = delete;

  void SetFailureReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }
  void ReportFailure(const char* message) const;

  // Opens the archive appended to the program file's bytes, which must stay valid for
  // the life of this object. Reports its own failures.
  bool OpenArchive(std::span<const std::uint8_t> programFile);
  std::optional<std::vector<std::uint8_t>> ExtractItem(std::string_view name) const;

  // Extracts and parses the INI item `name`. Reports its own failures.
  bool LoadIni(const char* name);
  // Parses INI text already in memory; false when the parser reports an error.
  bool LoadIniData(std::span<const std::uint8_t> text);
  // Fills every field and record from the parsed INI; false when linkCount is below 1.
  bool ParseConfig();

  // A value's UTF-8 text, or `defaultValue` when the section or key is absent.
  const char* GetString(const char* section, const char* key, const char* defaultValue) const;
  // A value read as atoi reads it, or `defaultValue` when the section or key is absent.
  std::int32_t GetInt(const char* section, const char* key, std::int32_t defaultValue) const;

  const ConfigArchive& GetArchive() const { return archive_; }
  const char* GetGameHeader() const { return gameheader_; }
  const LauncherSettings& GetSettings() const { return settings_; }
  const std::vector<LinkInfo>& GetLinks() const { return links_; }
  const std::vector<MenuInfo>& GetMenus() const { return menus_; }
  const std::vector<GamePicInfo>& GetGamePics() const { return gamePics_; }
  const std::vector<GameButtonInfo>& GetGameButtons() const { return gameButtons_; }
  const std::vector<std::int32_t>& GetEdgeImages() const { return edgeImages_; }

 private:
  template <typename Record>
  void ReadFamily(const struct SectionFamily& family, std::vector<Record>& records);
  void ReadFields(const char* section, std::span<const struct FieldSpec> fields, void* record);

  std::unique_ptr<CSimpleIniCaseHolder> ini_;
  ConfigArchive archive_;
  char gameheader_[64] = {};
  std::vector<LinkInfo> links_;
  std::vector<GamePicInfo> gamePics_;
  std::vector<GameButtonInfo> gameButtons_;
  LauncherSettings settings_;
  std::vector<MenuInfo> menus_;
  std::vector<std::int32_t> edgeImages_;
  FailureReporter reporter_;
};

// The configuration steps of start-up that need no picture decoder: open the archive,
// load config/cg.txt and parse it. Each step reports its own failure.
bool LoadPackedConfiguration(LauncherConfig& config, std::span<const std::uint8_t> programFile);
