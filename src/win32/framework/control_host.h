#pragma once

#include <windows.h>

#include "win32/framework/window.h"

class ControlSite;

// A child window of ours holding one ActiveX control activated in place over its whole
// client area. The window carries the control's id and rectangle, so the parent finds,
// shows and moves it like any child control; the control's events reach the parent's
// control-event table under that id.
class ControlHost : public Window {
 public:
  ControlHost() = default;
  ~ControlHost() override;

  // Creates the window with `style` (WS_CHILD is implied; WS_VISIBLE shows it) at `rect`
  // in the parent's client coordinates, then the control `classId` inside it, with its
  // events of interface `eventsId`. False when either cannot be created; nothing is left.
  bool CreateControl(REFCLSID classId, REFIID eventsId, const wchar_t* windowName, DWORD style, const RECT& rect,
                     Window& parent, int id);

  // The control, no reference added; null before creation and once it is closed.
  IUnknown* GetControlUnknown() const;

  // Offers a keyboard message bound for a window inside a control host to that control's
  // accelerators (a page's tab key, copy and paste). True when the control took it. For
  // the message filtering of the dialogs that host controls.
  static bool OfferKeyToHostedControl(MSG& message);

 protected:
  // Closes the control; the window stays. Done at the latest when the window goes.
  void DestroyControl();

 private:
  ControlSite* site_ = nullptr;
};
