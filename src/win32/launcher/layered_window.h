#pragma once

#include <windows.h>

// The layered-window functions, looked up by name in "User32.DLL" each time they are
// wanted: systems without them still run the program, with opaque windows.
using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                  DWORD);
using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct LayeredWindowApi {
  UpdateLayeredWindowFunction updateLayeredWindow = nullptr;
  SetLayeredWindowAttributesFunction setLayeredWindowAttributes = nullptr;
};

// Either function is null when the system lacks it. User32 stays loaded for the life of
// every program with windows, so the pointers stay good.
LayeredWindowApi LookUpLayeredWindowApi();
