/*
 * Turns a BeforeNavigate2 dispatch event into a UTF-8 URL and a source that is kTopDocument only
 * when the event's browser object has the same IUnknown identity as the control.
 */
#include "win32/launcher/page_navigation.h"

#include <wrl/client.h>

#include "win32/browser/variant_text.h"
#include "win32/common/text.h"

namespace {

// DISPPARAMS holds arguments last first, so of the event's seven arguments, pDisp (the first) sits
// at index 6 and URL (the second) at index 5.
constexpr UINT kArguments = 7;
constexpr UINT kBrowserArgument = 6;
constexpr UINT kUrlArgument = 5;

// Accepts pDisp passed by value or by reference. Any other variant type gives null, which
// SameObject treats as not the control.
IDispatch* DispatchOf(const VARIANT& value) {
  if (value.vt == VT_DISPATCH) return value.pdispVal;
  if (value.vt == (VT_DISPATCH | VT_BYREF) && value.ppdispVal != nullptr) return *value.ppdispVal;
  return nullptr;
}

// COM identity: two interface pointers name one object when their IUnknown is the same.
bool SameObject(IUnknown* a, IUnknown* b) {
  if (a == nullptr || b == nullptr) return false;
  Microsoft::WRL::ComPtr<IUnknown> first;
  Microsoft::WRL::ComPtr<IUnknown> second;
  if (FAILED(a->QueryInterface(IID_PPV_ARGS(&first))) || FAILED(b->QueryInterface(IID_PPV_ARGS(&second)))) {
    return false;
  }
  return first.Get() == second.Get();
}

}  // namespace

std::optional<BeforeNavigate2Event> ReadBeforeNavigate2(const DISPPARAMS& event, IUnknown* control) {
  if (event.cArgs != kArguments || event.rgvarg == nullptr) return std::nullopt;
  BeforeNavigate2Event read;
  read.url = ToNarrow(TextOf(event.rgvarg[kUrlArgument]), CodePage::kUtf8);
  // A frame's navigation, or one whose pDisp is missing or fails QueryInterface, keeps the default
  // kOther source.
  if (SameObject(DispatchOf(event.rgvarg[kBrowserArgument]), control)) read.source = PageNavigation::kTopDocument;
  return read;
}
