#pragma once

#include "core/browser/page_call_router.h"
#include "core/gamewindow/script_call.h"
#include "win32/browser/client_call.h"

// window.external of the game page and of the GS page: JsCallClient, getGsName and
// getNewMsg, routed by RoutePageCall to `targets`. Every method returns undefined to the
// script.
class GameDialogCallback : public ClientCall {
 public:
  static constexpr DISPID kJsCallClient = 100;
  static constexpr DISPID kGetGsName = 101;
  static constexpr DISPID kGetNewMsg = 102;

  explicit GameDialogCallback(ScriptCallTargets& targets) : m_targets(targets) {}

  // Names the first requested name only, case-sensitively; E_NOTIMPL for anything else.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  ScriptCallTargets& m_targets;
};
