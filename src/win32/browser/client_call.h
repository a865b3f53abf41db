#pragma once

#include <oaidl.h>
#include <windows.h>

// The base of every object page script reaches as window.external: a minimal IDispatch
// that a derived class completes with GetIDsOfNames and Invoke. Its owner creates and
// deletes it; the reference count serves the COM contract only and never ends the object.
class ClientCall : public IDispatch {
 public:
  ClientCall() = default;
  ClientCall(const ClientCall&) = delete;
  ClientCall& operator=(const ClientCall&) = delete;
  virtual ~ClientCall() = default;

  // IUnknown: IUnknown and IDispatch.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Never takes the count below 0, however often it is called.
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: E_NOTIMPL until a derived class names and handles its methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  LONG m_nRef = 1;
};
