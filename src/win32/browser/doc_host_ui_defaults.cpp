/*
 * The shared IDocHostUIHandler answers. It shows an empty context menu, and returns E_NOTIMPL for
 * everything else. Any output pointer is nulled before that return. AddHostFlags is the helper
 * that derived handlers call from GetHostInfo.
 */
#include "win32/browser/doc_host_ui_defaults.h"

HRESULT DocHostUIDefaults::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  // Handled by showing nothing: pages never get a context menu.
  return S_OK;
}

HRESULT DocHostUIDefaults::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                  IOleInPlaceUIWindow*) {
  // E_NOTIMPL here and in the methods below means the control falls back to its own handling.
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::HideUI() {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::UpdateUI() {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::EnableModeless(BOOL) {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::OnDocWindowActivate(BOOL) {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::OnFrameWindowActivate(BOOL) {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::TranslateAccelerator(LPMSG, const GUID*, DWORD) {
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  // The out pointer is nulled before E_NOTIMPL, so a caller that reads it sees null rather than
  // whatever the slot held. The same is done in the three methods below.
  if (key != nullptr) *key = nullptr;
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
  if (replacement != nullptr) *replacement = nullptr;
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  if (translated != nullptr) *translated = nullptr;
  return E_NOTIMPL;
}

HRESULT DocHostUIDefaults::FilterDataObject(IDataObject*, IDataObject** replacement) {
  if (replacement != nullptr) *replacement = nullptr;
  return E_NOTIMPL;
}

// The flags are ORed in, so bits the control already set stay. For example, enable3DBorder FALSE
// with enableScrollBar TRUE adds only DOCHOSTUIFLAG_NO3DBORDER. Both TRUE changes nothing.
HRESULT DocHostUIDefaults::AddHostFlags(DOCHOSTUIINFO* info, BOOL enable3DBorder, BOOL enableScrollBar) {
  if (info == nullptr) return S_OK;
  if (!enable3DBorder) info->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
  if (!enableScrollBar) info->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
  return S_OK;
}
