#pragma once

#include <oaidl.h>
#include <windows.h>

// Receives the events of one hosted control and hands each to the control-event table of
// the window that hosts it, under the control's id. The window is looked up by its handle
// at every event, so events that arrive once it is gone are dropped.
class ControlEventSink final : public IDispatch {
 public:
  // Starts with one reference, the creator's.
  ControlEventSink(REFIID eventsId, HWND owner, int controlId);
  ControlEventSink(const ControlEventSink&) = delete;
  ControlEventSink& operator=(const ControlEventSink&) = delete;

  // IUnknown: the events interface, IDispatch and IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: only Invoke does anything.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  ~ControlEventSink() = default;

  LONG references_ = 1;
  IID eventsId_;
  HWND owner_;
  int controlId_;
};
