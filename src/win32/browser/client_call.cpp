/*
 * A base IDispatch whose QueryInterface returns the same pointer for IUnknown and IDispatch. Its
 * count only goes up and down and never deletes the object. Its four IDispatch methods answer
 * E_NOTIMPL until overridden.
 */
#include "win32/browser/client_call.h"

HRESULT ClientCall::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ClientCall::AddRef() {
  return InterlockedIncrement(&m_nRef);
}

ULONG ClientCall::Release() {
  // Decrements only from a count above 0, atomically, so that the check and the step
  // cannot be split by another release.
  LONG count = m_nRef;
  // If another release changes the count between the read and the exchange, the returned value
  // differs. The loop then retries from that value: read 1, another release makes it 0, the
  // exchange fails, and the loop ends returning 0.
  while (count > 0) {
    const LONG seen = InterlockedCompareExchange(&m_nRef, count - 1, count);
    if (seen == count) return count - 1;
    count = seen;
  }
  return 0;
}

HRESULT ClientCall::GetTypeInfoCount(UINT*) {
  return E_NOTIMPL;
}

HRESULT ClientCall::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT ClientCall::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT ClientCall::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}
