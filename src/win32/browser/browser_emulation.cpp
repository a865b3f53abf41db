/*
 * Writes one DWORD value, named after the program file, under the per-user browser-emulation key,
 * creating the key when it is absent.
 */
#include "win32/browser/browser_emulation.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

}  // namespace

bool ApplyBrowserEmulation(std::wstring_view programFileName, std::int32_t browserMode) {
  if (browserMode <= 0) return true;
  // The value name must be a bare file name, so any backslash or slash rejects it before the
  // registry is touched.
  if (programFileName.empty() || programFileName.find_first_of(L"\\/") != std::wstring_view::npos) return false;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const std::wstring name(programFileName);
  // browserMode is positive here, so the cast keeps its value.
  const DWORD mode = static_cast<DWORD>(browserMode);
  const LONG written =
      RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode), sizeof(mode));
  // The key is closed whatever the write returned.
  RegCloseKey(key);
  return written == ERROR_SUCCESS;
}
