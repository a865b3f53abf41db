#pragma once

#include <cstdint>
#include <span>
#include <string>

// One argument of a call that page script makes on the client object, reduced to what the
// client reads of it. The kinds follow the script engine's variant types: kInt and kUInt
// are the machine-integer types (VT_INT, VT_UINT), kI4 the 32-bit integer that script
// engines pass for numbers (VT_I4). Anything else (doubles, objects, null, ...) is kOther.
struct ScriptValue {
  enum class Kind { kString, kInt, kUInt, kI4, kOther };

  Kind kind = Kind::kOther;
  std::string text;         // UTF-8; kString only
  std::int64_t number = 0;  // kInt, kUInt and kI4

  static ScriptValue String(std::string text) { return {Kind::kString, std::move(text), 0}; }
  static ScriptValue Int(std::int32_t value) { return {Kind::kInt, {}, value}; }
  static ScriptValue UInt(std::uint32_t value) { return {Kind::kUInt, {}, value}; }
  static ScriptValue I4(std::int32_t value) { return {Kind::kI4, {}, value}; }
  static ScriptValue Other() { return {}; }
};

// The arguments of one script call in the order the script wrote them (first argument
// first; a dispatch call's argument block holds them the other way round).
using ScriptArguments = std::span<const ScriptValue>;

// The command number of a JsCallClient call's first argument: a string read the way C's
// atoi reads text, a kInt or kUInt argument its value (a kUInt beyond the int range wraps
// as a cast would), anything else 0. Numbers written in page script arrive as kI4 and so
// give 0: a page passes its commands as strings, such as "7".
std::int32_t CommandNumber(const ScriptValue& value);

// A parameter read as a 32-bit integer: any of the integer kinds; nothing for strings and
// other kinds.
bool IntegerParameter(const ScriptValue& value, std::int32_t& out);
