/*
 * Tests ApplyBrowserEmulation against the real current user's registry. A nonzero mode is stored
 * as a DWORD under the program's bare file name in the FEATURE_BROWSER_EMULATION key. Mode 0
 * succeeds but changes nothing, and a path or an empty name is refused. Each test uses a name
 * built from the process id and deletes that value afterwards.
 */
#include "win32/browser/browser_emulation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

namespace {

constexpr wchar_t kKey[] = L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

std::optional<DWORD> StoredMode(const wchar_t* program) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // RRF_RT_REG_DWORD restricts the read to DWORD values. Any failure, including a missing value,
  // counts as nothing stored.
  if (RegGetValueW(HKEY_CURRENT_USER, kKey, program, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// A program name of this test run only, removed again at the end.
class BrowserEmulation : public ::testing::Test {
 protected:
  void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, program.c_str()); }

  const std::wstring program = L"cg-emulation-test-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
};

TEST_F(BrowserEmulation, StoresTheModeUnderTheProgramsFileName) {
  EXPECT_TRUE(ApplyBrowserEmulation(program, 11001));
  EXPECT_EQ(StoredMode(program.c_str()), 11001u);
  EXPECT_TRUE(ApplyBrowserEmulation(program, 10000));
  EXPECT_EQ(StoredMode(program.c_str()), 10000u);
}

TEST_F(BrowserEmulation, ModeZeroLeavesTheSystemsSettingAlone) {
  EXPECT_TRUE(ApplyBrowserEmulation(program, 0));
  EXPECT_EQ(StoredMode(program.c_str()), std::nullopt);
  ASSERT_TRUE(ApplyBrowserEmulation(program, 9000));
  EXPECT_TRUE(ApplyBrowserEmulation(program, 0));
  EXPECT_EQ(StoredMode(program.c_str()), 9000u);
}

TEST_F(BrowserEmulation, RefusesAPathOrNoNameAtAll) {
  EXPECT_FALSE(ApplyBrowserEmulation(L"C:\\games\\" + program, 11001));
  EXPECT_FALSE(ApplyBrowserEmulation(L"", 11001));
  EXPECT_EQ(StoredMode(program.c_str()), std::nullopt);
}

}  // namespace
