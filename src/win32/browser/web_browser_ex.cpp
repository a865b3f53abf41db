/*
 * Connects the wrapper's embedded CWebUIController to the created control and hands it the
 * per-document settings: border, scroll bars, window.external and trusted origins.
 */
#include "win32/browser/web_browser_ex.h"

#include <wrl/client.h>

#include <utility>

using Microsoft::WRL::ComPtr;

bool CWebBrowserEx::AttachUIController(bool showScrollBars) {
  IUnknown* control = GetControlUnknown();
  ComPtr<IWebBrowser2> browser;
  if (control == nullptr || FAILED(control->QueryInterface(IID_PPV_ARGS(&browser))) || browser == nullptr) {
    return false;
  }
  // The settings are in place before Connect, so the first navigation event already sees them.
  m_uiController.RemoveBorder();
  if (!showScrollBars) m_uiController.RemoveScrollBars();
  m_uiController.Connect(browser.Get());
  return true;
}

void CWebBrowserEx::SetExternal(IDispatch* external) {
  m_uiController.SetExternal(external);
}

void CWebBrowserEx::SetTrustedOrigins(TrustedOrigins origins) {
  m_uiController.SetTrustedOrigins(std::move(origins));
}
