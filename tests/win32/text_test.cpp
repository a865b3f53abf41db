#include "app/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "packed/startup_messages.h"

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
    const wchar_t* wide = ToWideText(c.text.c_str(), c.utf8);
    if (c.expected) {
      ASSERT_NE(wide, nullptr) << c.what;
      EXPECT_EQ(std::wstring(wide), *c.expected) << c.what;
    } else {
      EXPECT_EQ(wide, nullptr) << c.what;
    }
  }
  EXPECT_EQ(ToWideText(nullptr, true), nullptr);
}

}  // namespace
