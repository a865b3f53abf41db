#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/launcher/geometry.h"
#include "timeout.h"

// Small helpers of the tests that watch the client's windows from outside.

// Polls `done` until it holds or the time is up; false when the time ran out.
template <typename Condition>
bool WaitUntil(Condition done, DWORD timeoutMs = kTimeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

// A window's text, asked without hanging on a window that does not answer.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// A window's place on the screen.
Rect RectOf(HWND window);

// Whether the notification area holds the client's icon of `owner`: only an icon that is
// there can be modified.
bool HasTrayIcon(HWND owner);

struct Control {
  std::wstring className;
  int id;
  std::wstring text;
};

// A dialog as read from outside: its caption, whether it has an owner, its controls.
struct MessageBoxSeen {
  std::wstring caption;
  bool hasOwner;
  std::vector<Control> controls;

  // The texts of the box's controls other than buttons: the message.
  std::vector<std::wstring> Texts() const;
  // The ids of the box's buttons.
  std::vector<int> Buttons() const;
  // A message box has an OK or Cancel button; the launcher's windows have neither.
  bool IsMessageBox() const;
};

MessageBoxSeen ReadMessageBox(HWND box);
