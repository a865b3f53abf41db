#pragma once

#include "core/browser/trusted_origins.h"
#include "win32/browser/web_browser.h"
#include "win32/browser/web_ui_controller.h"

// The page area of every window that shows a page: the browser control with our
// customisation of its documents. The controller, a member, stops listening before the
// base closes the control.
class CWebBrowserEx : public CWebBrowser {
 public:
  // Connects the controller to the created control: documents get no 3D border, and no
  // scroll bars unless `showScrollBars`. False when there is no control.
  bool AttachUIController(bool showScrollBars);
  // window.external for trusted documents (no reference taken; the caller keeps it alive
  // while the control exists). Null: none.
  void SetExternal(IDispatch* external);
  // The origins whose documents get window.external.
  void SetTrustedOrigins(TrustedOrigins origins);
  // The controller that customises the control's documents.
  CWebUIController& UIController() { return m_uiController; }

 private:
  CWebUIController m_uiController;
};
