/*
 * Implements the dispatch sink that a hosted control advises with. Reference counting deletes the
 * object when the count reaches zero. Interface lookup answers for IUnknown, IDispatch and the
 * events interface given at construction. Invoke forwards each event's dispatch id and parameters
 * to the owning window's RouteControlEvent.
 */
#include "win32/framework/control_event_sink.h"

#include "win32/framework/window.h"

ControlEventSink::ControlEventSink(REFIID eventsId, HWND owner, int controlId)
    : eventsId_(eventsId), owner_(owner), controlId_(controlId) {}

HRESULT ControlEventSink::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, eventsId_)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ControlEventSink::AddRef() {
  return InterlockedIncrement(&references_);
}

ULONG ControlEventSink::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // The destructor is private, so the last Release is the only way the object ends.
  if (left == 0) delete this;
  return left;
}

HRESULT ControlEventSink::GetTypeInfoCount(UINT*) {
  return E_NOTIMPL;
}

HRESULT ControlEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT ControlEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT ControlEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
  if (parameters == nullptr) return E_INVALIDARG;
  if (Window* owner = Window::FromHandle(owner_)) owner->RouteControlEvent(controlId_, id, *parameters);
  // An event nobody handles is not an error to the control.
  return S_OK;
}
