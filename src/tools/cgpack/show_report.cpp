/*
 * Renders a loaded launcher configuration as indented JSON text. Records are read field by field
 * through their FieldSpec tables, each field copied from its byte offset in the record and
 * formatted by kind. Sections appear in a fixed key order. Items and edge images are joined by
 * hand.
 */
#include "tools/cgpack/show_report.h"

#include <cstring>
#include <span>
#include <vector>

#include "core/packed/config_schema.h"
#include "core/packed/launcher_config.h"
#include "tools/cgpack/json_text.h"

namespace {

// memcpy copies from the raw offset without needing the field to be aligned.
std::string FieldJson(const void* record, const FieldSpec& field) {
  const char* at = static_cast<const char*>(record) + field.offset;
  switch (field.kind) {
    case FieldKind::kInt: {
      std::int32_t value = 0;
      std::memcpy(&value, at, sizeof value);
      return std::to_string(value);
    }
    case FieldKind::kBool: {
      bool value = false;
      std::memcpy(&value, at, sizeof value);
      return value ? "true" : "false";
    }
    // strnlen stops at field.width, so a text field that fills its width without a NUL still ends
    // inside the record.
    case FieldKind::kText: return JsonString(std::string_view(at, strnlen(at, field.width)));
  }
  // Reached only for a kind value outside the three cases.
  return "null";
}

std::string RecordJson(const void* record, std::span<const FieldSpec> fields) {
  std::string out = "{";
  for (const FieldSpec& field : fields) {
    // A length above 1 means a field follows the opening brace, so a separator is needed.
    if (out.size() > 1) out += ", ";
    out += JsonString(field.key) + ": " + FieldJson(record, field);
  }
  return out + "}";
}

template <typename Record>
std::string RecordsJson(const std::vector<Record>& records, const SectionFamily& family) {
  std::string out = "[";
  for (const Record& record : records) {
    if (out.size() > 1) out += ",";
    out += "\n    " + RecordJson(&record, family.fields);
  }
  // An empty list stays "[]". Otherwise each record sits on its own 4-space-indented line and the
  // bracket closes at 2 spaces.
  return out + (records.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string ShowReport(const LauncherConfig& config) {
  std::string items = "[";
  for (const std::string& name : config.GetArchive().ItemNames()) {
    if (items.size() > 1) items += ", ";
    items += JsonString(name);
  }
  items += "]";

  std::string edges = "[";
  for (const std::int32_t edge : config.GetEdgeImages()) {
    if (edges.size() > 1) edges += ", ";
    edges += std::to_string(edge);
  }
  edges += "]";

  std::string out = "{\n";
  out += "  \"items\": " + items + ",\n";
  out += "  \"gameheader\": " + JsonString(config.GetGameHeader()) + ",\n";
  out += "  \"settings\": " + RecordJson(&config.GetSettings(), SettingsFields()) + ",\n";
  out += "  \"links\": " + RecordsJson(config.GetLinks(), LinkFamily()) + ",\n";
  out += "  \"menus\": " + RecordsJson(config.GetMenus(), MenuFamily()) + ",\n";
  out += "  \"gamePics\": " + RecordsJson(config.GetGamePics(), GamePicFamily()) + ",\n";
  out += "  \"gameButtons\": " + RecordsJson(config.GetGameButtons(), GameButtonFamily()) + ",\n";
  out += "  \"edgeImages\": " + edges + "\n";
  return out + "}\n";
}
