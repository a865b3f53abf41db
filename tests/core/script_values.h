#pragma once

// Page-script argument values as the tests write them.

#include "core/gamewindow/script_call.h"

inline ScriptValue S(const char* text) {
  return ScriptValue::String(text);
}
