/*
 * Customises the documents of one browser control. Connect subscribes this object to the control's
 * DWebBrowserEvents2 connection point. Invoke answers NavigateComplete2 by calling
 * InstallUIHandler, which gives the new document a DocumentUIHandler with the border and
 * scroll-bar settings and, for trusted origins, the external object.
 */
#include "win32/browser/web_ui_controller.h"

#include <exdispid.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <new>
#include <utility>

#include "win32/browser/document_ui_handler.h"
#include "win32/browser/variant_text.h"
#include "win32/common/text.h"

using Microsoft::WRL::ComPtr;

namespace {

// The returned pointer is null when either step fails; `result` reports which HRESULT ended it.
ComPtr<IConnectionPoint> BrowserEventsOf(IWebBrowser2* browser, HRESULT& result) {
  ComPtr<IConnectionPointContainer> container;
  ComPtr<IConnectionPoint> point;
  result = browser->QueryInterface(IID_PPV_ARGS(&container));
  if (SUCCEEDED(result)) result = container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
  return point;
}

}  // namespace

CWebUIController::~CWebUIController() {
  Connect(nullptr);
}

HRESULT CWebUIController::Connect(IWebBrowser2* browser) {
  HRESULT result = S_OK;
  if (m_pBrowser != nullptr) {
    // Unadvise needs the cookie from the earlier Advise. If the connection point cannot be found,
    // the cookie is dropped anyway and the browser is still released.
    if (ComPtr<IConnectionPoint> point = BrowserEventsOf(m_pBrowser, result)) point->Unadvise(m_dwCookie);
    m_dwCookie = 0;
    m_pBrowser->Release();
    m_pBrowser = nullptr;
  }
  // The new browser is stored and referenced before Advise, so a failed subscription still leaves
  // it held until the next Connect or the destructor.
  m_pBrowser = browser;
  if (browser == nullptr) return S_OK;
  browser->AddRef();
  ComPtr<IConnectionPoint> point = BrowserEventsOf(browser, result);
  if (FAILED(result)) return result;
  return point->Advise(static_cast<IDispatch*>(this), &m_dwCookie);
}

void CWebUIController::InstallUIHandler(IDispatch* browser, std::wstring_view documentUrl) {
  if (browser == nullptr) return;
  ComPtr<IWebBrowser2> webBrowser;
  ComPtr<IDispatch> document;
  ComPtr<ICustomDoc> customDoc;
  if (FAILED(browser->QueryInterface(IID_PPV_ARGS(&webBrowser)))) return;
  if (FAILED(webBrowser->get_Document(&document)) || document == nullptr) return;
  if (FAILED(document.As(&customDoc))) return;

  // The check uses the UTF-8 address of the document just loaded, so each frame is judged by its
  // own URL.
  const bool trusted = m_trustedOrigins.Trusts(ToNarrow(documentUrl, CodePage::kUtf8));
  auto* handler =
      new (std::nothrow) DocumentUIHandler(m_bEnable3DBorder, m_bEnableScrollBar, trusted ? m_pExternal : nullptr);
  if (handler == nullptr) return;
  customDoc->SetUIHandler(handler);
  handler->Release();
}

HRESULT CWebUIController::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Both the events interface and plain IDispatch map to the IDispatch face, and IUnknown maps to
  // the UI-handler face, so every IUnknown query yields one pointer.
  if (IsEqualIID(iid, DIID_DWebBrowserEvents2) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_IDocHostUIHandler) || IsEqualIID(iid, IID_IUnknown)) {
    *object = static_cast<IDocHostUIHandler*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG CWebUIController::AddRef() {
  return ++m_nRef;
}

ULONG CWebUIController::Release() {
  return --m_nRef;
}

HRESULT CWebUIController::GetTypeInfoCount(UINT*) {
  return E_NOTIMPL;
}

HRESULT CWebUIController::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT CWebUIController::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT CWebUIController::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
  if (parameters == nullptr) return E_INVALIDARG;
  if (id != DISPID_NAVIGATECOMPLETE2) return S_OK;
  // NavigateComplete2(pDisp, URL), last argument first: the browser or frame that
  // navigated is rgvarg[1], the address of its new document rgvarg[0].
  if (parameters->cArgs < 2 || parameters->rgvarg == nullptr || parameters->rgvarg[1].vt != VT_DISPATCH) {
    return E_INVALIDARG;
  }
  try {
    // TextOf reads a URL given as a BSTR directly or by reference; any other form reaches the
    // origin check as an empty address.
    InstallUIHandler(parameters->rgvarg[1].pdispVal, TextOf(parameters->rgvarg[0]));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CWebUIController::GetHostInfo(DOCHOSTUIINFO* info) {
  return AddHostFlags(info, m_bEnable3DBorder, m_bEnableScrollBar);
}

HRESULT CWebUIController::GetExternal(IDispatch** external) {
  // The out pointer is nulled even on E_NOTIMPL, so callers never read an unset value.
  if (external != nullptr) *external = nullptr;
  return E_NOTIMPL;
}
