#pragma once

#include <oaidl.h>
#include <windows.h>
#include <wrl/client.h>

#include "win32/framework/control_host.h"

// A window showing the system's web browser control. Each operation is a late-bound call
// of the control's automation interface by the member's dispatch id.
class CWebBrowser : public ControlHost {
 public:
  // Creates the control as child `id` of `parent` at `rect` (parent's client coordinates).
  // False when it cannot be created.
  bool Create(const wchar_t* windowName, DWORD style, const RECT& rect, Window& parent, int id);

  // Starts loading `url`. False when the control refused the call.
  bool Navigate(const wchar_t* url);
  // In silent mode the control shows no dialog boxes of its own, script errors included.
  bool put_Silent(bool silent);
  // The current document; null when there is none.
  Microsoft::WRL::ComPtr<IDispatch> get_Document();

 private:
  HRESULT InvokeOnControl(DISPID id, WORD flags, DISPPARAMS& parameters, VARIANT* result);
};
