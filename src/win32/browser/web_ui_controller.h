#pragma once

#include <exdisp.h>
#include <mshtmhst.h>
#include <windows.h>

#include <string_view>
#include <utility>

#include "core/browser/trusted_origins.h"
#include "win32/browser/doc_host_ui_defaults.h"

// Listens to the navigation events of one browser control and customises every document
// it loads (top level and frames): no 3D border or scroll bars when those are disabled, no
// context menu, and the client's script object as window.external for documents of a
// trusted origin. Two COM faces on one object: the DWebBrowserEvents2 sink (an IDispatch)
// and an IDocHostUIHandler. It lives embedded in its browser wrapper; the reference count
// serves the COM contract only and never ends the object.
class CWebUIController final : public IDispatch, public DocHostUIDefaults {
 public:
  CWebUIController() = default;
  CWebUIController(const CWebUIController&) = delete;
  CWebUIController& operator=(const CWebUIController&) = delete;
  // Disconnects from the browser.
  ~CWebUIController();

  // Listens to `browser` (null: to none), after disconnecting from the previous one.
  // Returns the result of the last step taken.
  HRESULT Connect(IWebBrowser2* browser);
  // Gives the document of the browser or frame `browser` a UI handler of its own, which
  // hands out the external object only when `documentUrl` has a trusted origin. Any
  // failing step ends this silently.
  void InstallUIHandler(IDispatch* browser, std::wstring_view documentUrl);

  void RemoveBorder() { m_bEnable3DBorder = FALSE; }
  void RemoveScrollBars() { m_bEnableScrollBar = FALSE; }
  // The object page script of trusted documents sees as window.external; no reference is
  // taken, so its owner keeps it alive while the control exists. Null: none.
  void SetExternal(IDispatch* external) { m_pExternal = external; }
  void SetTrustedOrigins(TrustedOrigins origins) { m_trustedOrigins = std::move(origins); }

  // IUnknown, shared by both faces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // The events face: only NavigateComplete2 is acted on.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // The UI-handler face. It does not know which document it serves, so it never hands out
  // the external object; documents get theirs from InstallUIHandler.
  HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
  HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;

 private:
  LONG m_nRef = 0;
  IWebBrowser2* m_pBrowser = nullptr;
  IDispatch* m_pExternal = nullptr;
  DWORD m_dwCookie = 0;
  BOOL m_bEnable3DBorder = TRUE;
  BOOL m_bEnableScrollBar = TRUE;
  TrustedOrigins m_trustedOrigins;
};
