#pragma once

#include <oaidl.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A page's script object with one global function. It records each call's arguments in
// the order the page function would see them, and can run a hook while "inside" the page
// function (the page calling back into the client).
class FakeScript final : public IDispatch {
 public:
  static constexpr DISPID kFunctionId = 7;

  explicit FakeScript(std::wstring functionName) : functionName_(std::move(functionName)) {}

  std::vector<std::vector<std::wstring>> calls;  // arguments of each call, first argument first
  std::vector<std::wstring> namesAsked;
  HRESULT invokeResult = S_OK;
  std::function<void()> duringCall;
  LONG references = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (count < 1) return E_INVALIDARG;
    namesAsked.emplace_back(names[0]);
    if (functionName_ != names[0]) {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    ids[0] = kFunctionId;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    if (id != kFunctionId || flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
    if (duringCall) duringCall();
    // Read after the hook: the arguments must still be this call's.
    std::vector<std::wstring> arguments;
    for (UINT i = parameters->cArgs; i-- > 0;) {
      const VARIANT& argument = parameters->rgvarg[i];
      arguments.push_back(argument.vt == VT_BSTR ? std::wstring(argument.bstrVal) : L"(not text)");
    }
    calls.push_back(arguments);
    if (result != nullptr) {
      result->vt = VT_I4;
      result->lVal = 42;
    }
    return invokeResult;
  }

 private:
  std::wstring functionName_;
};
