/*
 * Styles a document's body through MSHTML. ApplyDarkPageStyle takes the browser's current document
 * and hands it to ApplyDarkPageStyleTo. That function gets the HTML document and its body, sets
 * the body element's scroll and background attributes, then sets the body's inline style.
 */
#include "win32/browser/dark_page_style.h"

#include <mshtml.h>
#include <wrl/client.h>

#include "win32/browser/bstr.h"
#include "win32/browser/web_browser.h"

using Microsoft::WRL::ComPtr;

namespace {

// A VARIANT holding a copy of `text`, cleared when it goes.
class TextVariant {
 public:
  explicit TextVariant(const wchar_t* text) {
    VariantInit(&value_);
    value_.vt = VT_BSTR;
    value_.bstrVal = SysAllocString(text);
  }
  // VariantClear frees the BSTR allocated in the constructor.
  ~TextVariant() { VariantClear(&value_); }
  TextVariant(const TextVariant&) = delete;
  TextVariant& operator=(const TextVariant&) = delete;

  const VARIANT& get() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace

void ApplyDarkPageStyle(CWebBrowser& browser) {
  ApplyDarkPageStyleTo(browser.get_Document().Get());
}

void ApplyDarkPageStyleTo(IDispatch* document) {
  ComPtr<IHTMLDocument2> htmlDocument;
  ComPtr<IHTMLElement> body;
  if (document == nullptr || FAILED(document->QueryInterface(IID_PPV_ARGS(&htmlDocument)))) return;
  if (FAILED(htmlDocument->get_body(&body)) || body == nullptr) return;

  ComPtr<IHTMLBodyElement> bodyElement;
  // The body-element attributes are optional: a body without IHTMLBodyElement still gets the
  // inline style below.
  if (SUCCEEDED(body.As(&bodyElement))) {
    // The Bstr and TextVariant temporaries last until the end of the full expression, so each
    // string is freed only after the put call returns.
    bodyElement->put_scroll(Bstr(L"no").get());
    bodyElement->put_bgColor(TextVariant(L"black").get());
  }

  ComPtr<IHTMLStyle> style;
  if (FAILED(body->get_style(&style)) || style == nullptr) return;
  style->put_overflow(Bstr(L"hidden").get());
  style->put_border(Bstr(L"none").get());
  style->put_backgroundColor(TextVariant(L"black").get());
}
