/*
 * A reference-counted handler that deletes itself when its count reaches zero. GetHostInfo passes
 * the stored border and scroll-bar choices to AddHostFlags. GetExternal hands out the stored
 * script object, if any, with a reference for the caller.
 */
#include "win32/browser/document_ui_handler.h"

DocumentUIHandler::DocumentUIHandler(BOOL enable3DBorder, BOOL enableScrollBar, IDispatch* external)
    : enable3DBorder_(enable3DBorder), enableScrollBar_(enableScrollBar), external_(external) {}

HRESULT DocumentUIHandler::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDocHostUIHandler)) {
    *object = static_cast<IDocHostUIHandler*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DocumentUIHandler::AddRef() {
  return InterlockedIncrement(&references_);
}

ULONG DocumentUIHandler::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // The destructor is private, so this is the only way the object ends. It must have been created
  // with new.
  if (left == 0) delete this;
  return left;
}

HRESULT DocumentUIHandler::GetHostInfo(DOCHOSTUIINFO* info) {
  return AddHostFlags(info, enable3DBorder_, enableScrollBar_);
}

HRESULT DocumentUIHandler::GetExternal(IDispatch** external) {
  if (external == nullptr) return E_POINTER;
  *external = external_;
  if (external_ == nullptr) return E_NOTIMPL;
  // The reference added here is the caller's to release. The handler itself holds none.
  external_->AddRef();
  return S_OK;
}
