/*
 * Splits a command line with CommandLineToArgvW, drops element 0 (the program path) and converts
 * the rest to UTF-8. A failed split gives no arguments.
 */
#include "win32/app/command_line.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "win32/common/text.h"

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(ToNarrow(split[i], CodePage::kUtf8));
  LocalFree(split);
  return arguments;
}
