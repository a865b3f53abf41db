/*
 * Keeps the logon auto-start switch in two places: a value under the current user's Run key
 * holding the launch command, and the AutoBoot entry of the config.ini whose path the core rules
 * derive from the program path and desktop folder. Reading looks only at the ini entry; writing
 * sets the registry first and then the ini.
 */
#include "win32/gamewindow/auto_start.h"

#include <windows.h>

#include "core/gamewindow/auto_start_rules.h"
#include "win32/common/text.h"

namespace {

std::wstring Wide(const std::string& text) {
  return ToWide(text, CodePage::kUtf8);
}

// Paths cross to the core rules as UTF-8, and the ini path they build comes back as a wide string.
std::wstring IniPath(const std::wstring& programPath, const std::wstring& desktopFolder) {
  const std::string folder =
      AutoStartFolder(ToNarrow(programPath, CodePage::kUtf8), ToNarrow(desktopFolder, CodePage::kUtf8));
  return Wide(AutoStartIniPath(folder));
}

}  // namespace

bool ReadAutoStartSwitch(const std::wstring& programPath, const std::wstring& desktopFolder) {
  // A missing file, section or key gives the default 0, which reads as off.
  return GetPrivateProfileIntW(Wide(kAutoStartSection).c_str(), Wide(kAutoStartKey).c_str(), 0,
                               IniPath(programPath, desktopFolder).c_str()) >= 1;
}

void WriteAutoStartSwitch(bool on, const std::wstring& programPath, const std::wstring& desktopFolder) {
  const std::string program = ToNarrow(programPath, CodePage::kUtf8);
  const std::wstring name = Wide(AutoStartValueName(program));
  HKEY run = nullptr;
  // When the Run key cannot be opened, the registry is left as it is but the ini entry below is
  // still written.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(kAutoStartRunKey).c_str(), 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
    if (on) {
      const std::wstring command = Wide(AutoStartCommand(program));
      RegSetValueExW(run, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
      RegDeleteValueW(run, name.c_str());
    }
    RegCloseKey(run);
  }
  WritePrivateProfileStringW(Wide(kAutoStartSection).c_str(), Wide(kAutoStartKey).c_str(), on ? L"1" : L"0",
                             IniPath(programPath, desktopFolder).c_str());
}
