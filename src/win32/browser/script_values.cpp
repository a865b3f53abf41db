/*
 * Turns the arguments of a script call into core ScriptValues, unwrapping one level of
 * by-reference VARIANT and converting strings to UTF-8.
 */
#include "win32/browser/script_values.h"

#include "win32/browser/variant_text.h"
#include "win32/common/text.h"

namespace {

ScriptValue ValueOf(const VARIANT& value) {
  const VARIANT& v = value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal != nullptr ? *value.pvarVal : value;
  switch (v.vt) {
    case VT_BSTR:
    case VT_BSTR | VT_BYREF: return ScriptValue::String(ToNarrow(TextOf(v), CodePage::kUtf8));
    case VT_INT: return ScriptValue::Int(v.intVal);
    case VT_UINT: return ScriptValue::UInt(v.uintVal);
    case VT_I4: return ScriptValue::I4(v.lVal);
    default: return ScriptValue::Other();
  }
}

}  // namespace

std::vector<ScriptValue> ScriptValuesOf(const DISPPARAMS* parameters) {
  std::vector<ScriptValue> values;
  if (parameters == nullptr || parameters->rgvarg == nullptr) return values;
  values.reserve(parameters->cArgs);
  // rgvarg holds the last argument first, so walking down from cArgs gives script order: with
  // three arguments, rgvarg[2] becomes values[0].
  for (UINT i = parameters->cArgs; i > 0; --i) values.push_back(ValueOf(parameters->rgvarg[i - 1]));
  return values;
}
