#pragma once

#include <oaidl.h>
#include <windows.h>

#include <vector>

#include "core/gamewindow/script_call.h"

// The arguments of a script call as core reads them, in script order (the argument block
// holds them last first). Strings become UTF-8.
std::vector<ScriptValue> ScriptValuesOf(const DISPPARAMS* parameters);
