#include "win32/browser/variant_text.h"

namespace {

std::wstring_view ViewOf(BSTR text) {
  return text != nullptr ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view();
}

}  // namespace

std::wstring_view TextOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR: return ViewOf(value.bstrVal);
    case VT_BSTR | VT_BYREF: return value.pbstrVal != nullptr ? ViewOf(*value.pbstrVal) : std::wstring_view();
    case VT_VARIANT | VT_BYREF:
      // One level only: a reference to a reference is not what any caller passes.
      if (value.pvarVal != nullptr && value.pvarVal->vt == VT_BSTR) return ViewOf(value.pvarVal->bstrVal);
      return {};
    default: return {};
  }
}
