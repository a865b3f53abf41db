#pragma once

#include <windows.h>

#include <string_view>

// Shows a message box with UTF-8 `text` and `caption` and returns the button chosen
// (IDOK, IDCANCEL, ...), or 0 when the box cannot be shown. `owner` may be null.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style);
