#pragma once

#include <windows.h>

// How long the Windows tests wait for anything the client does: long enough for a first
// start in a new Wine prefix on a loaded machine.
inline constexpr DWORD kTimeoutMs = 20000;
