/*
 * Reads script call arguments as the integers the page commands need: a command number from
 * strings or machine integers, and a parameter from any integer kind.
 */
#include "core/gamewindow/script_call.h"

#include "core/packed/config_schema.h"

std::int32_t CommandNumber(const ScriptValue& value) {
  switch (value.kind) {
    case ScriptValue::Kind::kString: return ParseIntLikeAtoi(value.text.c_str());
    case ScriptValue::Kind::kInt:
    // Passing through uint32_t keeps the low 32 bits, so a kUInt of 4294967295 gives -1.
    case ScriptValue::Kind::kUInt: return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.number));
    case ScriptValue::Kind::kI4:
    case ScriptValue::Kind::kOther: break;
  }
  return 0;
}

bool IntegerParameter(const ScriptValue& value, std::int32_t& out) {
  switch (value.kind) {
    case ScriptValue::Kind::kInt:
    case ScriptValue::Kind::kUInt:
    // Unlike CommandNumber, this accepts kI4, so a number written in script works as the parameter
    // of command 10.
    case ScriptValue::Kind::kI4: out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.number)); return true;
    case ScriptValue::Kind::kString:
    case ScriptValue::Kind::kOther: break;
  }
  return false;
}
