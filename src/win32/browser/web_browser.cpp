/*
 * Drives the browser control through late-bound IDispatch calls. Create hosts the control with its
 * DWebBrowserEvents2 events. Navigate, put_Silent and get_Document each pack a DISPPARAMS and pass
 * it to InvokeOnControl, which looks up the control's automation interface anew on every call.
 */
#include "win32/browser/web_browser.h"

#include <exdisp.h>

using Microsoft::WRL::ComPtr;

namespace {

// Dispatch ids of the browser control's IWebBrowser2 members.
constexpr DISPID kNavigate = 104;
constexpr DISPID kDocument = 203;
constexpr DISPID kSilent = 551;

}  // namespace

bool CWebBrowser::Create(const wchar_t* windowName, DWORD style, const RECT& rect, Window& parent, int id) {
  return CreateControl(CLSID_WebBrowser, DIID_DWebBrowserEvents2, windowName, style, rect, parent, id);
}

bool CWebBrowser::Navigate(const wchar_t* url) {
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  // A null url navigates to an empty address rather than failing; VariantClear below frees the
  // BSTR.
  address.bstrVal = SysAllocString(url != nullptr ? url : L"");
  if (address.bstrVal == nullptr) return false;
  // Flags, target frame, post data and headers are optional and left out.
  DISPPARAMS parameters{&address, nullptr, 1, 0};
  const HRESULT result = InvokeOnControl(kNavigate, DISPATCH_METHOD, parameters, nullptr);
  VariantClear(&address);
  return SUCCEEDED(result);
}

bool CWebBrowser::put_Silent(bool silent) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BOOL;
  value.boolVal = silent ? VARIANT_TRUE : VARIANT_FALSE;
  DISPID named = DISPID_PROPERTYPUT;
  // A property put must name its single argument DISPID_PROPERTYPUT, or IDispatch::Invoke rejects
  // it.
  DISPPARAMS parameters{&value, &named, 1, 1};
  return SUCCEEDED(InvokeOnControl(kSilent, DISPATCH_PROPERTYPUT, parameters, nullptr));
}

ComPtr<IDispatch> CWebBrowser::get_Document() {
  VARIANT value;
  VariantInit(&value);
  DISPPARAMS parameters{nullptr, nullptr, 0, 0};
  ComPtr<IDispatch> document;
  // Any result other than a dispatch pointer leaves the returned pointer null. ComPtr takes its
  // own reference, so clearing the VARIANT afterwards releases only the one Invoke gave.
  if (SUCCEEDED(InvokeOnControl(kDocument, DISPATCH_PROPERTYGET, parameters, &value)) && value.vt == VT_DISPATCH) {
    document = value.pdispVal;
  }
  VariantClear(&value);
  return document;
}

HRESULT CWebBrowser::InvokeOnControl(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result) {
  IUnknown* control = GetControlUnknown();
  // E_UNEXPECTED when the host holds no control.
  if (control == nullptr) return E_UNEXPECTED;
  ComPtr<IDispatch> automation;
  const HRESULT found = control->QueryInterface(IID_PPV_ARGS(&automation));
  if (FAILED(found)) return found;
  return automation->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, nullptr, nullptr);
}
