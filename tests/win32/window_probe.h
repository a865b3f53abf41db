#pragma once

#include <windows.h>

#include <string>

// Small helpers of the tests that watch the client's windows from outside.

inline constexpr DWORD kWindowProbeTimeoutMs = 20000;

// Polls `done` until it holds or the time is up; false when the time ran out.
template <typename Condition>
bool WaitUntil(Condition done, DWORD timeoutMs = kWindowProbeTimeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

// A window's text, asked without hanging on a window that does not answer.
inline std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kWindowProbeTimeoutMs,
                      &ignored);
  return text;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}
