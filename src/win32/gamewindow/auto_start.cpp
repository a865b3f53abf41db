#include "gamewindow/auto_start.h"

#include <windows.h>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kSection[] = L"Setup";
constexpr wchar_t kKey[] = L"AutoBoot";

std::wstring WithBackslash(std::wstring folder) {
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

std::wstring IniPath(const std::wstring& folder) {
  return WithBackslash(folder) + L"config.ini";
}

}  // namespace

std::wstring AutoStartFolder(const std::wstring& programPath, const std::wstring& desktopFolder) {
  const std::size_t slash = programPath.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
  if (!desktopFolder.empty() && folder == WithBackslash(desktopFolder)) return desktopFolder.substr(0, 3);
  return folder;
}

std::wstring AutoStartCommand(const std::wstring& programPath) {
  return L"\"" + programPath + L"\" /autorun";
}

std::wstring AutoStartValueName(const std::wstring& programPath) {
  const std::size_t slash = programPath.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

bool ReadAutoStartSwitch(const std::wstring& folder) {
  return GetPrivateProfileIntW(kSection, kKey, 0, IniPath(folder).c_str()) >= 1;
}

void WriteAutoStartSwitch(bool on, const std::wstring& programPath, const std::wstring& folder) {
  const std::wstring name = AutoStartValueName(programPath);
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
    if (on) {
      const std::wstring command = AutoStartCommand(programPath);
      RegSetValueExW(run, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
      RegDeleteValueW(run, name.c_str());
    }
    RegCloseKey(run);
  }
  WritePrivateProfileStringW(kSection, kKey, on ? L"1" : L"0", IniPath(folder).c_str());
}
