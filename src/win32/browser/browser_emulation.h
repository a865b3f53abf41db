#pragma once

#include <cstdint>
#include <string_view>

// Asks the system's browser control to render this program's pages with the engine
// version `browserMode` (11001 is the newest), through the per-user browser-emulation
// setting of the program file `programFileName` (a name such as "client.exe", no folder).
// A mode of 0 or below leaves the system's choice alone. False when the setting cannot be
// written.
bool ApplyBrowserEmulation(std::wstring_view programFileName, std::int32_t browserMode);
