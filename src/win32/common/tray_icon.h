#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "core/packed/config_records.h"
#include "core/tray_pointer_event.h"

// The program's one notification-area icon record, shared by the launcher and the game
// window. Each call fills it completely for `owner` (icon 128 of the program, callback
// message WM_USER + 1001, tip `notityTitle` cut to the tip field) and returns it.
NOTIFYICONDATAW& FillTrayIcon(HWND owner, const LauncherSettings& settings);

// Adds and removes `owner`'s icon. Adding an icon that is there already changes nothing.
bool AddTrayIcon(HWND owner, const LauncherSettings& settings);
void RemoveTrayIcon(HWND owner);

// The notification area's mouse message (the callback's lParam) in the tray vocabulary.
TrayPointerEvent TrayEventOf(LPARAM mouseMessage);
