/*
 * Hosts one ActiveX control. Create makes the object in process, gives it this site, initialises
 * it as new and activates it in place over the host's client rectangle. It then connects an event
 * sink to the connection point of the events interface. The site answers the control's
 * client-site, in-place-site and frame calls mostly with fixed results. It keeps the active object
 * the control names so keys can be translated. Close undoes the steps in reverse order: events,
 * active object, in-place object, then the object itself.
 */
#include "win32/framework/control_site.h"

#include <wrl/client.h>

#include "win32/framework/control_event_sink.h"

using Microsoft::WRL::ComPtr;

ControlSite* ControlSite::Create(HWND host, REFCLSID classId, REFIID eventsId, int controlId) {
  if (host == nullptr) return nullptr;
  // The site starts with the one reference that is returned to the caller. On failure, Close drops
  // whatever Activate obtained, and Release then deletes the site.
  auto* site = new ControlSite(host);
  if (!site->Activate(classId)) {
    site->Close();
    site->Release();
    return nullptr;
  }
  // Events go to the host's parent, whose control-event table handles them. A control without that
  // connection point still counts as created, just without events.
  site->ConnectEvents(eventsId, GetParent(host), controlId);
  return site;
}

bool ControlSite::Activate(REFCLSID classId) {
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object_)))) return false;
  // Controls such as the web browser want their site before anything else.
  if (FAILED(object_->SetClientSite(this))) return false;
  ComPtr<IPersistStreamInit> persist;
  // InitNew runs only when the control supports IPersistStreamInit; otherwise the control is used
  // as it comes.
  if (SUCCEEDED(object_->QueryInterface(IID_PPV_ARGS(&persist)))) persist->InitNew();

  RECT area{};
  GetClientRect(host_, &area);
  // The host's client rectangle serves as both the position and the clip rectangle, so the control
  // covers the whole host.
  if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, host_, &area))) return false;
  if (FAILED(object_->QueryInterface(IID_PPV_ARGS(&inPlaceObject_)))) return false;
  inPlaceObject_->SetObjectRects(&area, &area);
  return true;
}

void ControlSite::ConnectEvents(REFIID eventsId, HWND owner, int controlId) {
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  if (FAILED(object_->QueryInterface(IID_PPV_ARGS(&container)))) return;
  if (FAILED(container->FindConnectionPoint(eventsId, &point))) return;
  // If Advise succeeds, the creator's reference moves into sink_. If it fails, releasing that
  // single reference deletes the sink and the cookie is cleared.
  auto* sink = new ControlEventSink(eventsId, owner, controlId);
  if (FAILED(point->Advise(sink, &cookie_))) {
    sink->Release();
    cookie_ = 0;
    return;
  }
  sink_ = sink;
  eventsId_ = eventsId;
}

void ControlSite::DisconnectEvents() {
  if (sink_ == nullptr) return;
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  // The connection point is looked up again through the stored events id. When that lookup fails,
  // Unadvise is skipped but the site's own reference to the sink is still dropped.
  if (SUCCEEDED(object_->QueryInterface(IID_PPV_ARGS(&container))) &&
      SUCCEEDED(container->FindConnectionPoint(eventsId_, &point))) {
    point->Unadvise(cookie_);
  }
  cookie_ = 0;
  sink_->Release();
  sink_ = nullptr;
}

void ControlSite::FitToHost() {
  if (inPlaceObject_ == nullptr) return;
  RECT area{};
  GetClientRect(host_, &area);
  inPlaceObject_->SetObjectRects(&area, &area);
}

bool ControlSite::OfferKeyToControl(MSG& message) {
  // Only messages in the WM_KEYFIRST to WM_KEYLAST range are offered; anything else, or a control
  // that is already closed, is left to the caller.
  if (object_ == nullptr || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  // The object the control named active, else the control itself: a control that was
  // never clicked into has named none yet.
  ComPtr<IOleInPlaceActiveObject> active = activeObject_;
  if (active == nullptr && FAILED(object_->QueryInterface(IID_PPV_ARGS(&active)))) return false;
  // Only S_OK counts as taken; S_FALSE or an error leaves the message to the caller's own
  // handling.
  return active->TranslateAccelerator(&message) == S_OK;
}

void ControlSite::Close() {
  if (object_ == nullptr) return;
  // Events are disconnected first, so no handler of the parent runs while the control is being
  // taken down.
  DisconnectEvents();
  if (activeObject_ != nullptr) {
    activeObject_->Release();
    activeObject_ = nullptr;
  }
  if (inPlaceObject_ != nullptr) {
    inPlaceObject_->InPlaceDeactivate();
    inPlaceObject_->Release();
    inPlaceObject_ = nullptr;
  }
  object_->Close(OLECLOSE_NOSAVE);
  // Clearing the client site makes the control release its reference to the site, so the owner's
  // later Release can be the last one.
  object_->SetClientSite(nullptr);
  object_->Release();
  object_ = nullptr;
}

HRESULT ControlSite::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // One reference count serves every interface. IOleInPlaceSite and IOleInPlaceFrame each derive
  // from IOleWindow, so the cast decides which of the two bases is returned.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ControlSite::AddRef() {
  return InterlockedIncrement(&references_);
}

ULONG ControlSite::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

HRESULT ControlSite::SaveObject() {
  return E_NOTIMPL;
}

HRESULT ControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT ControlSite::GetContainer(IOleContainer** container) {
  if (container != nullptr) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT ControlSite::ShowObject() {
  return S_OK;
}

HRESULT ControlSite::OnShowWindow(BOOL) {
  return S_OK;
}

HRESULT ControlSite::RequestNewObjectLayout() {
  return E_NOTIMPL;
}

HRESULT ControlSite::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = host_;
  return S_OK;
}

HRESULT ControlSite::ContextSensitiveHelp(BOOL) {
  return E_NOTIMPL;
}

HRESULT ControlSite::CanInPlaceActivate() {
  return S_OK;
}

HRESULT ControlSite::OnInPlaceActivate() {
  return S_OK;
}

HRESULT ControlSite::OnUIActivate() {
  return S_OK;
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                      RECT* clip, OLEINPLACEFRAMEINFO* frameInfo) {
  if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || frameInfo == nullptr) {
    return E_POINTER;
  }
  *frame = this;
  AddRef();
  *document = nullptr;
  GetClientRect(host_, position);
  *clip = *position;
  // cb is the caller's; the rest describes our frame: the top-level window, no accelerators.
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = GetAncestor(host_, GA_ROOT);
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

HRESULT ControlSite::Scroll(SIZE) {
  return E_NOTIMPL;
}

HRESULT ControlSite::OnUIDeactivate(BOOL) {
  return S_OK;
}

HRESULT ControlSite::OnInPlaceDeactivate() {
  return S_OK;
}

HRESULT ControlSite::DiscardUndoState() {
  return E_NOTIMPL;
}

HRESULT ControlSite::DeactivateAndUndo() {
  return E_NOTIMPL;
}

HRESULT ControlSite::OnPosRectChange(const RECT*) {
  // The host decides the control's place: it keeps covering the host.
  FitToHost();
  return S_OK;
}

HRESULT ControlSite::GetBorder(RECT*) {
  return INPLACE_E_NOTOOLSPACE;
}

HRESULT ControlSite::RequestBorderSpace(const BORDERWIDTHS*) {
  return INPLACE_E_NOTOOLSPACE;
}

HRESULT ControlSite::SetBorderSpace(const BORDERWIDTHS* widths) {
  // A request for no border space at all is accepted; any actual border widths are refused,
  // matching GetBorder and RequestBorderSpace.
  return widths == nullptr ? S_OK : INPLACE_E_NOTOOLSPACE;
}

HRESULT ControlSite::SetActiveObject(IOleInPlaceActiveObject* activeObject, LPCOLESTR) {
  // AddRef comes before Release, so naming the same object again cannot free it in between;
  // passing null clears the active object.
  if (activeObject != nullptr) activeObject->AddRef();
  if (activeObject_ != nullptr) activeObject_->Release();
  activeObject_ = activeObject;
  return S_OK;
}

HRESULT ControlSite::InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) {
  return E_NOTIMPL;
}

HRESULT ControlSite::SetMenu(HMENU, HOLEMENU, HWND) {
  return S_OK;
}

HRESULT ControlSite::RemoveMenus(HMENU) {
  return E_NOTIMPL;
}

HRESULT ControlSite::SetStatusText(LPCOLESTR) {
  return S_OK;
}

HRESULT ControlSite::EnableModeless(BOOL) {
  return S_OK;
}

HRESULT ControlSite::TranslateAccelerator(MSG*, WORD) {
  // S_FALSE means the frame has no accelerators of its own, so the key stays with the control.
  return S_FALSE;
}
