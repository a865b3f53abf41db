/*
 * Describes every cg.txt key as a FieldSpec entry in constant tables: the [global] keys copied
 * into LauncherSettings, the [global] keys the parser stores itself, and one field list per
 * numbered-section family. The macros take each entry's key from the member name and its offset
 * and width from the record type, so an entry cannot disagree with its record. The file also holds
 * the two value primitives the parser uses: atoi-style integer parsing and cut-to-width text
 * copying.
 */
#include "core/packed/config_schema.h"

#include <array>
#include <cstring>
#include <limits>

#include "core/packed/config_records.h"

namespace {

// Deduces a text field's capacity from the member pointer's type, so &LauncherSettings::title
// yields 128, and resizing the array updates the table with it.
template <typename Record, std::size_t N>
constexpr std::size_t WidthOf(char (Record::*)[N]) {
  return N;
}

// Stringizes the member name as the key, so the cg.txt key must be spelled exactly like the
// member; integer entries carry width 0 and no text default.
#define INT_FIELD(Record, name, def)                                \
  FieldSpec {                                                       \
#name, FieldKind::kInt, offsetof(Record, name), 0, def, nullptr \
  }
// The width includes the terminator; the integer default stays 0 and ReadFields does not use it
// for text.
#define TEXT_FIELD(Record, name, def)                                               \
  FieldSpec {                                                                       \
#name, FieldKind::kText, offsetof(Record, name), WidthOf(&Record::name), 0, def \
  }

// Read in this order, which differs from LauncherSettings' member order; the offsets decide where
// each value lands. BoLihk is spelled out because neither macro builds a kBool entry.
constexpr std::array kSettings = {
    INT_FIELD(LauncherSettings, left, 0),
    INT_FIELD(LauncherSettings, right, 0),
    INT_FIELD(LauncherSettings, top, 0),
    INT_FIELD(LauncherSettings, bottom, 0),
    INT_FIELD(LauncherSettings, topLeftImage, 0),
    INT_FIELD(LauncherSettings, topRightImage, 0),
    INT_FIELD(LauncherSettings, bottomLeftImage, 0),
    INT_FIELD(LauncherSettings, bottomRight, 0),
    INT_FIELD(LauncherSettings, topImage, 0),
    INT_FIELD(LauncherSettings, leftImage, 0),
    INT_FIELD(LauncherSettings, htmlHeadHeight, 0),
    INT_FIELD(LauncherSettings, minGameWidth, 800),
    INT_FIELD(LauncherSettings, minGameHeight, 600),
    INT_FIELD(LauncherSettings, titleColor, 16777215),
    INT_FIELD(LauncherSettings, loginCenterColor, 16777215),
    TEXT_FIELD(LauncherSettings, title, ""),
    TEXT_FIELD(LauncherSettings, firstUrl, ""),
    FieldSpec{"BoLihk", FieldKind::kBool, offsetof(LauncherSettings, BoLihk), 0, 0, nullptr},
    TEXT_FIELD(LauncherSettings, notityTitle, ""),
    TEXT_FIELD(LauncherSettings, notifyCloseTitle, ""),
    TEXT_FIELD(LauncherSettings, initname, ""),
    TEXT_FIELD(LauncherSettings, from, ""),
    TEXT_FIELD(LauncherSettings, clearFlashTitle, ""),
    TEXT_FIELD(LauncherSettings, clearFlashMsg, ""),
    TEXT_FIELD(LauncherSettings, closeMsg, ""),
    TEXT_FIELD(LauncherSettings, versionUrl, ""),
    TEXT_FIELD(LauncherSettings, exeUrl, ""),
    TEXT_FIELD(LauncherSettings, server, ""),
    TEXT_FIELD(LauncherSettings, version, ""),
    INT_FIELD(LauncherSettings, port, 80),
    TEXT_FIELD(LauncherSettings, gsurl, ""),
    INT_FIELD(LauncherSettings, logx, 0),
    INT_FIELD(LauncherSettings, logy, 0),
    INT_FIELD(LauncherSettings, titlex, 0),
    INT_FIELD(LauncherSettings, titley, 0),
    INT_FIELD(LauncherSettings, titleWidth, 0),
    INT_FIELD(LauncherSettings, titleHeight, 0),
    INT_FIELD(LauncherSettings, force, 0),
    INT_FIELD(LauncherSettings, browserMode, 11001),
    TEXT_FIELD(LauncherSettings, trustedOrigins, ""),
    TEXT_FIELD(LauncherSettings, ipEchoUrl, ""),
    TEXT_FIELD(LauncherSettings, updateKey, ""),
};

// Offsets are meaningless here: the parser stores these values itself.
constexpr std::array kOtherGlobal = {
    FieldSpec{"gameheader", FieldKind::kText, 0, kGameHeaderWidth, 0, ""},
    FieldSpec{"linkCount", FieldKind::kInt, 0, 0, 0, nullptr},
    FieldSpec{"menuCount", FieldKind::kInt, 0, 0, 0, nullptr},
    FieldSpec{"picCount", FieldKind::kInt, 0, 0, 0, nullptr},
    FieldSpec{"gameButtonCount", FieldKind::kInt, 0, 0, 0, nullptr},
    FieldSpec{"edgeImage1", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage2", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage3", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage4", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage5", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage6", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage7", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
    FieldSpec{"edgeImage8", FieldKind::kInt, 0, 0, kEdgeImageDefault, nullptr},
};

constexpr std::array kLinkFields = {
    TEXT_FIELD(LinkInfo, url, "_blank"), INT_FIELD(LinkInfo, x, 0),      INT_FIELD(LinkInfo, y, 0),
    INT_FIELD(LinkInfo, width, 0),       INT_FIELD(LinkInfo, height, 0), INT_FIELD(LinkInfo, type, 0),
};

constexpr std::array kMenuFields = {
    TEXT_FIELD(MenuInfo, title, ""),
    INT_FIELD(MenuInfo, type, 0),
};

constexpr std::array kGamePicFields = {
    INT_FIELD(GamePicInfo, x, 0),      INT_FIELD(GamePicInfo, y, 0),        INT_FIELD(GamePicInfo, width, 0),
    INT_FIELD(GamePicInfo, height, 0), INT_FIELD(GamePicInfo, interval, 0), INT_FIELD(GamePicInfo, count, 0),
};

// Read in this order, which differs from the order of the record's fields.
constexpr std::array kGameButtonFields = {
    INT_FIELD(GameButtonInfo, x, 0),       INT_FIELD(GameButtonInfo, y, 0),
    INT_FIELD(GameButtonInfo, type, 0),    INT_FIELD(GameButtonInfo, image, 0),
    TEXT_FIELD(GameButtonInfo, title, ""), TEXT_FIELD(GameButtonInfo, url, ""),
    TEXT_FIELD(GameButtonInfo, tips, ""),  INT_FIELD(GameButtonInfo, color, 16777215),
};

#undef INT_FIELD
#undef TEXT_FIELD

// Each family pairs a section-name format with the [global] key holding its count; these count
// keys are the ones listed in kOtherGlobal.
const SectionFamily kLink{"link%d", "linkCount", kLinkFields};
const SectionFamily kMenu{"menu%d", "menuCount", kMenuFields};
const SectionFamily kGamePic{"gamePic%d", "picCount", kGamePicFields};
const SectionFamily kGameButton{"gamebutton%d", "gameButtonCount", kGameButtonFields};
const SectionFamily* const kFamilies[] = {&kLink, &kMenu, &kGamePic, &kGameButton};

// Matches C's isspace in the default locale, space and codes 9 through 13, without consulting the
// current locale.
bool IsAtoiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::span<const FieldSpec> SettingsFields() {
  return kSettings;
}
std::span<const FieldSpec> OtherGlobalFields() {
  return kOtherGlobal;
}
const SectionFamily& LinkFamily() {
  return kLink;
}
const SectionFamily& MenuFamily() {
  return kMenu;
}
const SectionFamily& GamePicFamily() {
  return kGamePic;
}
const SectionFamily& GameButtonFamily() {
  return kGameButton;
}
std::span<const SectionFamily* const> AllFamilies() {
  return kFamilies;
}

std::int32_t ParseIntLikeAtoi(const char* text) {
  if (text == nullptr) return 0;
  while (IsAtoiSpace(*text)) ++text;
  // Only one sign is accepted: "--5" stops at the second '-' with no digits and gives 0.
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::int64_t value = 0;
  // kLimit is 2147483648, the magnitude of the smallest int32; clamping to it on every digit keeps
  // the 64-bit accumulator from overflowing however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  // Negating kLimit gives exactly -2147483648, so "-9999999999" saturates to the int32 minimum.
  if (negative) return static_cast<std::int32_t>(-value);
  // A positive value that reached kLimit becomes 2147483647: "3000000000" gives 2147483647, while
  // "12abc" gives 12.
  return static_cast<std::int32_t>(value == kLimit ? kLimit - 1 : value);
}

void CopyCut(char* field, std::size_t width, const char* text) {
  // With width 0 there is no room even for the terminator, so nothing is written.
  if (width == 0) return;
  // strnlen reads at most width - 1 bytes of text, and null text gives an empty field. Example:
  // width 4 and "hello" store "hel" and a terminator.
  const std::size_t length = text == nullptr ? 0 : strnlen(text, width - 1);
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
}
