/*
 * Appends one timestamped line per start-up step to a trace file. TraceFile opens the file on
 * first use and caches the handle. TraceStartStep builds the line in a fixed stack buffer and
 * writes it with one WriteFile call.
 */
#include "win32/app/start_trace.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The trace file, opened on the first step; INVALID_HANDLE_VALUE when there is none.
HANDLE TraceFile() {
  // A function-local static, so the variable is read and the file opened only once. Later steps
  // reuse the handle, including INVALID_HANDLE_VALUE when there is no variable or CreateFileW
  // fails.
  static const HANDLE file = [] {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"CG_START_TRACE", path, MAX_PATH);
    // A result of MAX_PATH or more is the size the path would need, so a path too long for the
    // buffer gives no trace instead of a truncated name.
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

}  // namespace

void TraceStartStep(const char* step) {
  const HANDLE file = TraceFile();
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  char line[128];
  char* end = std::to_chars(line, line + 24, now.QuadPart).ptr;
  *end++ = ' ';
  // One byte stays reserved for the newline. With a 12-digit counter and its space (13 bytes), 128
  // - 1 - 13 = 114 bytes remain, and a longer step name is cut.
  const std::size_t length = std::min(std::strlen(step), static_cast<std::size_t>(line + sizeof line - 1 - end));
  std::memcpy(end, step, length);
  end += length;
  *end++ = '\n';
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(end - line), &written, nullptr);
}
