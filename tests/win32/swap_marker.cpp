// Stands in for the program a self-update replaces and starts. When started it writes
// "started.txt" to its current directory: the last three bytes of its own file (the tests
// append "OLD" or "NEW"), its own path in UTF-8 and its priority class, one per line.

#include <windows.h>

#include <string>

int wmain() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  if (length == 0 || length >= MAX_PATH * 4) return 1;
  const HANDLE self =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  char identity[4] = {};
  DWORD read = 0;
  SetFilePointer(self, -3, nullptr, FILE_END);
  ReadFile(self, identity, 3, &read, nullptr);
  CloseHandle(self);

  char utf8[MAX_PATH * 12];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8, sizeof utf8, nullptr, nullptr);
  const std::string text = std::string(identity) + "\n" + std::string(utf8, bytes > 0 ? bytes - 1 : 0) + "\n" +
                           std::to_string(GetPriorityClass(GetCurrentProcess())) + "\n";
  // Written under another name first, so a reader never sees half of it.
  const HANDLE out =
      CreateFileW(L"started.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(out);
  MoveFileExW(L"started.tmp", L"started.txt", MOVEFILE_REPLACE_EXISTING);
  return 0;
}
