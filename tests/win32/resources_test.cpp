// The dialog templates and the icon as they are in the client program's resources.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "temp_dir.h"

namespace {

// The fields of one dialog template that the test compares. The defaulted equality compares every
// field, including caption and font.
struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  int width = 0;
  int height = 0;
  std::wstring caption;
  int pointSize = 0;
  std::wstring font;
  int controls = 0;
  bool operator==(const DialogTemplate&) const = default;
};

// Reads the fields of an extended dialog template (the form the resource compiler writes
// for DIALOGEX) that our windows depend on.
class TemplateReader {
 public:
  TemplateReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  // Reads the fields in template order and skips the ones not kept. A read past the end only sets
  // failed_, so one check at the end throws away any template that ends too early.
  std::optional<DialogTemplate> Read() {
    DialogTemplate t;
    // An extended template starts with the version word 1 and then the word 0xFFFF. A plain
    // template fails here.
    if (Word() != 1 || Word() != 0xFFFF) return std::nullopt;  // version 1, extended
    Dword();                                                   // help id
    t.exStyle = Dword();
    t.style = Dword();
    // Number of controls in the template. The test expects none.
    t.controls = Word();
    Word();  // x
    Word();  // y
    // Read through short so that the stored dialog units keep their sign.
    t.width = static_cast<short>(Word());
    t.height = static_cast<short>(Word());
    NameOrNumber();  // menu
    NameOrNumber();  // window class
    t.caption = Text();
    // The font block follows the caption only when DS_SETFONT is set. Without it, pointSize stays
    // 0 and font stays empty.
    if ((t.style & DS_SETFONT) != 0) {
      t.pointSize = Word();
      Word();  // weight
      Word();  // italic, character set
      t.font = Text();
    }
    if (failed_) return std::nullopt;
    return t;
  }

 private:
  std::uint32_t Take(std::size_t width) {
    // For example, with size 11 and offset 10, a two-byte read fails and yields 0 without moving
    // the offset.
    if (offset_ + width > size_) {
      failed_ = true;
      return 0;
    }
    std::uint32_t value = 0;
    // The value starts at zero, so a two-byte read fills only its low bytes. Template words are
    // little-endian, the same order as on Windows.
    std::memcpy(&value, bytes_ + offset_, width);
    offset_ += width;
    return value;
  }
  WORD Word() { return static_cast<WORD>(Take(2)); }
  DWORD Dword() { return Take(4); }
  std::wstring Text() {
    std::wstring text;
    // Collects UTF-16 units up to the terminating zero, which is consumed. An overrun also ends
    // the loop, since Word then returns 0.
    for (WORD unit = Word(); unit != 0 && !failed_; unit = Word()) text += static_cast<wchar_t>(unit);
    return text;
  }
  // The menu and class fields hold either 0xFFFF followed by a numeric ordinal, or a
  // zero-terminated string. A lone 0 is an empty string.
  void NameOrNumber() {
    if (Word() == 0xFFFF) {
      Word();
    } else {
      // Steps back so that Text rereads the first unit as the start of the string.
      offset_ -= 2;
      Text();
    }
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

// Gives nullopt when finding, loading or locking the resource fails. The returned vector holds its
// own copy of the resource bytes.
std::optional<std::vector<std::uint8_t>> ResourceBytes(HMODULE module, int id, const wchar_t* type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return std::nullopt;
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  return std::vector<std::uint8_t>(begin, begin + SizeofResource(module, found));
}

class ClientResources : public testing::Test {
 protected:
  void SetUp() override {
    // Loaded as a data file and image resource, so its resources can be read without the program
    // being run.
    module =
        LoadLibraryExW(ClientProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override { FreeLibrary(module); }
  HMODULE module = nullptr;
};

TEST_F(ClientResources, DialogTemplatesHaveTheirStylesSizesAndFonts) {
  constexpr DWORD kBorderless = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_SETFONT | DS_FIXEDSYS;
  const std::pair<int, DialogTemplate> expected[] = {
      {IDD_LAUNCHER_CONTROLS, {WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_SETFONT, 0, 403, 250, L"", 9, L"宋体", 0}},
      {IDD_GAME_WINDOW, {kBorderless, 0, 320, 200, L"", 8, L"MS Shell Dlg", 0}},
      {IDD_LAUNCHER,
       {WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, WS_EX_APPWINDOW, 316, 183, L"Dialog", 8,
        L"MS Shell Dlg", 0}},
      {IDD_GS_WINDOW, {kBorderless | WS_SYSMENU, 0, 210, 129, L"", 8, L"MS Shell Dlg", 0}},
  };
  for (const auto& [id, want] : expected) {
    SCOPED_TRACE(id);
    const auto bytes = ResourceBytes(module, id, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<DialogTemplate> seen = TemplateReader(bytes->data(), bytes->size()).Read();
    ASSERT_TRUE(seen.has_value());
    // The XOR shows only the style bits that differ. For example, a missing WS_SYSMENU prints
    // 80000.
    EXPECT_EQ(seen->style, want.style) << std::hex << (seen->style ^ want.style);
    EXPECT_EQ(seen->exStyle, want.exStyle);
    EXPECT_EQ(seen->width, want.width);
    EXPECT_EQ(seen->height, want.height);
    EXPECT_EQ(seen->caption, want.caption);
    EXPECT_EQ(seen->pointSize, want.pointSize);
    EXPECT_EQ(seen->font, want.font);
    EXPECT_EQ(seen->controls, 0);
  }
}

TEST_F(ClientResources, IconComesInSeveralSizes) {
  const auto group = ResourceBytes(module, IDI_CLIENT, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
  ASSERT_TRUE(group.has_value());
  ASSERT_GE(group->size(), 6u);
  // An icon group starts with three little-endian words (reserved, type, count), so the count is
  // in bytes 4 and 5.
  const int count = (*group)[4] | ((*group)[5] << 8);
  // Each entry after the 6-byte header takes 14 bytes. Four sizes make 6 + 56 = 62 bytes.
  ASSERT_EQ(group->size(), 6u + 14u * static_cast<unsigned>(count));
  std::vector<int> sides;
  for (int i = 0; i < count; ++i) {
    const int side = (*group)[6 + 14 * static_cast<std::size_t>(i)];
    // The entry's first byte is its width, and a width byte of 0 stands for 256.
    sides.push_back(side == 0 ? 256 : side);
  }
  EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 256}));

  for (int side : {16, 32, 48}) {
    // Asks for the icon at the given side. The width of the loaded icon's colour bitmap is then
    // checked against that side.
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_CLIENT), IMAGE_ICON, side, side, 0));
    ASSERT_NE(icon, nullptr) << side;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, side);
    // GetIconInfo hands back new bitmaps, which the caller deletes along with the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
