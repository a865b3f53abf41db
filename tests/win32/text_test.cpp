/*
 * Tests the conversions of win32/common/text.h: ToWideText into a buffer of kWideTextCapacity
 * UTF-16 units, giving nullptr for null input or input that does not fit, and ToWide and ToNarrow
 * between UTF-16 and the UTF-8, ANSI and OEM code pages. Each test runs a table of inputs and
 * expected outputs, naming the case in any failure.
 */
#include "win32/common/text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "core/packed/startup_messages.h"

namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::wstring Repeat(const std::wstring& piece, std::size_t times) {
  std::wstring text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(ToWideText, ConvertsWhatFitsTheSharedBuffer) {
  // The buffer holds 511 UTF-16 units and the terminator; the limit counts units, not bytes.
  constexpr std::size_t kUnits = kWideTextCapacity - 1;
  struct Case {
    const char* what;
    std::string text;
    bool utf8;
    std::optional<std::wstring> expected;
  };
  // Each filling case is exactly kUnits UTF-16 units and each over case kUnits + 1. A three-byte
  // UTF-8 character is one unit, so kUnits of them fit despite taking three times as many bytes.
  // The emoji is a surrogate pair of two units: with kUnits = 511, 255 pairs plus "a" make 511
  // units, while 256 pairs make 512, one over.
  const Case cases[] = {
      {"caption", kStartupFailureCaption, true, L"启动失败"},
      {"empty", "", true, L""},
      {"ASCII from the ANSI code page", "CreateMapFile fail", false, L"CreateMapFile fail"},
      {"ASCII filling the buffer", std::string(kUnits, 'a'), true, std::wstring(kUnits, L'a')},
      {"ASCII one unit over", std::string(kUnits + 1, 'a'), true, std::nullopt},
      {"ANSI one unit over", std::string(kUnits + 1, 'a'), false, std::nullopt},
      {"three-byte characters filling the buffer", Repeat("启", kUnits), true, Repeat(L"启", kUnits)},
      {"surrogate pairs filling the buffer", Repeat("😀", kUnits / 2) + "a", true, Repeat(L"😀", kUnits / 2) + L"a"},
      {"surrogate pairs one unit over", Repeat("😀", kUnits / 2 + 1), true, std::nullopt},
  };
  for (const Case& c : cases) {
    // The result is compared at once, before the next call may reuse the buffer.
    const wchar_t* wide = ToWideText(c.text.c_str(), c.utf8);
    if (c.expected) {
      ASSERT_NE(wide, nullptr) << c.what;
      EXPECT_EQ(std::wstring(wide), *c.expected) << c.what;
    } else {
      EXPECT_EQ(wide, nullptr) << c.what;
    }
  }
  // A null input gives nullptr, not an empty string.
  EXPECT_EQ(ToWideText(nullptr, true), nullptr);
}

TEST(TextConversion, BetweenUtf8AndUtf16) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"empty", "", L""},
      {"ASCII", "Launcher_update.bat", L"Launcher_update.bat"},
      {"Chinese", "示例游戏", L"示例游戏"},
      {"outside the basic plane", "😀a", L"😀a"},
      {"longer than ToWideText's buffer", Repeat("启", 600), Repeat(L"启", 600)},
  };
  // Both directions per case; the 600-character case, more than ToWideText's 511 units, shows
  // these conversions have no such limit.
  for (const Case& c : cases) {
    EXPECT_EQ(ToWide(c.utf8, CodePage::kUtf8), c.wide) << c.what;
    EXPECT_EQ(ToNarrow(c.wide, CodePage::kUtf8), c.utf8) << c.what;
  }
  // Broken input still converts, with replacement characters, rather than vanishing.
  EXPECT_EQ(ToWide("a\xFF"
                   "b",
                   CodePage::kUtf8),
            L"a\xFFFD"
            L"b");
  // A lone high surrogate becomes EF BF BD, the UTF-8 form of U+FFFD; as above, the literal is
  // split so 'b' is not read as part of the hex escape.
  EXPECT_EQ(ToNarrow(std::wstring(L"a") + wchar_t(0xD800) + L"b", CodePage::kUtf8),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(TextConversion, AnsiAndOemAreTheSystemsCodePages) {
  // A byte above 127 reads differently in the two pages wherever they differ.
  const auto inPage = [](UINT page, char byte) {
    // Converts the byte with the system call itself to get the expected character, or an empty
    // string when the call does not yield exactly one unit.
    wchar_t wide = 0;
    return MultiByteToWideChar(page, 0, &byte, 1, &wide, 1) == 1 ? std::wstring(1, wide) : std::wstring();
  };
  // Bytes above 127 read differently in the two pages wherever those differ, so matching GetACP
  // and GetOEMCP shows kAnsi and kOem follow the system's pages.
  for (char byte : {'\x82', '\xE9'}) {
    EXPECT_EQ(ToWide(std::string(1, byte), CodePage::kAnsi), inPage(GetACP(), byte));
    EXPECT_EQ(ToWide(std::string(1, byte), CodePage::kOem), inPage(GetOEMCP(), byte));
  }
  // A plain ASCII path converts to the same bytes in either page.
  EXPECT_EQ(ToNarrow(L"C:\\Games\\client.exe", CodePage::kAnsi), "C:\\Games\\client.exe");
  EXPECT_EQ(ToNarrow(L"C:\\Games\\client.exe", CodePage::kOem), "C:\\Games\\client.exe");
}

}  // namespace
