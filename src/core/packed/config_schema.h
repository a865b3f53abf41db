#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The cg.txt vocabulary as data: every key the client reads, its type, default and the
// width of the field it is copied into. The parser, the pack tool's report and its lint
// all read these tables, so a key is described in one place only.

enum class FieldKind { kInt, kBool, kText };

struct FieldSpec {
  const char* key;
  FieldKind kind;
  std::size_t offset;  // of the field within its record
  std::size_t width;   // capacity of a text field, terminator included; 0 otherwise
  std::int32_t intDefault;
  const char* textDefault;
};

// A family of numbered sections ("link%d" for N = 1 .. linkCount).
struct SectionFamily {
  const char* nameFormat;
  const char* countKey;
  std::span<const FieldSpec> fields;
};

inline constexpr const char kGlobalSection[] = "global";
inline constexpr std::size_t kGameHeaderWidth = 64;
inline constexpr int kEdgeImageCount = 8;
inline constexpr std::int32_t kEdgeImageDefault = 9;
// A count key above this reads only this many records: a mistyped count must not make
// the client build millions of default records.
inline constexpr std::int32_t kMaxRecordsPerFamily = 1000;

// [global] keys stored in LauncherSettings, in the order they are read.
std::span<const FieldSpec> SettingsFields();
// [global] keys kept outside LauncherSettings: gameheader, the four counts and edgeImage1..8.
std::span<const FieldSpec> OtherGlobalFields();

const SectionFamily& LinkFamily();
const SectionFamily& MenuFamily();
const SectionFamily& GamePicFamily();
const SectionFamily& GameButtonFamily();
std::span<const SectionFamily* const> AllFamilies();

// Reads a number the way C's atoi does: leading white space, an optional sign, then
// decimal digits up to the first other character; no digits gives 0. Values beyond the
// 32-bit range saturate instead of overflowing.
std::int32_t ParseIntLikeAtoi(const char* text);

// Copies `text` into a field of `width` bytes, cutting it to width - 1 bytes.
void CopyCut(char* field, std::size_t width, const char* text);
