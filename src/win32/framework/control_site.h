#pragma once

#include <ocidl.h>
#include <ole2.h>
#include <windows.h>

class ControlEventSink;

// The container side of one ActiveX control activated in place in a window of ours: the
// client site, the in-place site and the in-place frame the control talks to. The control
// covers the whole client area of its host window; its events go to the control-event
// table of the host's parent.
class ControlSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // Creates the control `classId`, activates it in place over the client area of `host`
  // and connects its events of interface `eventsId` under `controlId`. Returns the site
  // with the caller's reference, or null when the control cannot be created or activated.
  static ControlSite* Create(HWND host, REFCLSID classId, REFIID eventsId, int controlId);

  ControlSite(const ControlSite&) = delete;
  ControlSite& operator=(const ControlSite&) = delete;

  // The control, no reference added; null once closed.
  IUnknown* control() const { return object_; }
  // Fits the control to the host's client area again.
  void FitToHost();
  // Offers a keyboard message to the control's accelerators; true when it took it.
  bool OfferKeyToControl(MSG& message);
  // Disconnects the events, deactivates and closes the control and lets go of it. The
  // owner calls it before its last Release: the control holds the site until then.
  void Close();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override;
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD whichMoniker, IMoniker** moniker) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override;
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

  // IOleWindow, for both the site and the frame: the host window.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnUIActivate() override;
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* frameInfo) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) override;
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
  HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* position) override;

  // IOleInPlaceUIWindow: no tool space.
  HRESULT STDMETHODCALLTYPE GetBorder(RECT* border) override;
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(const BORDERWIDTHS* widths) override;
  HRESULT STDMETHODCALLTYPE SetBorderSpace(const BORDERWIDTHS* widths) override;
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* activeObject, LPCOLESTR name) override;

  // IOleInPlaceFrame: no menus, no status line.
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override;
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) override;
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message, WORD id) override;

 private:
  explicit ControlSite(HWND host) : host_(host) {}
  ~ControlSite() = default;

  bool Activate(REFCLSID classId);
  void ConnectEvents(REFIID eventsId, HWND owner, int controlId);
  void DisconnectEvents();

  LONG references_ = 1;
  HWND host_;
  IOleObject* object_ = nullptr;
  IOleInPlaceObject* inPlaceObject_ = nullptr;
  IOleInPlaceActiveObject* activeObject_ = nullptr;
  ControlEventSink* sink_ = nullptr;
  IID eventsId_ = IID_NULL;
  DWORD cookie_ = 0;
};
