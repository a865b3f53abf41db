#pragma once

#include <mshtml.h>
#include <windows.h>
#include <wrl/client.h>

#include <string_view>

// Calls global script functions of a loaded page by name, with string arguments.
class CWebPage {
 public:
  CWebPage() = default;
  CWebPage(const CWebPage&) = delete;
  CWebPage& operator=(const CWebPage&) = delete;
  virtual ~CWebPage() = default;

  // Binds to `document`, an HTML document. False for null (the binding stays as it was)
  // or for an object that is no HTML document (the page is unbound then).
  bool SetDocument(IDispatch* document);
  // The page's script object; false when unbound or the document has none.
  bool GetScript(Microsoft::WRL::ComPtr<IDispatch>& script);
  // Calls the page's function `name` with the pieces of `argumentText` between ':'
  // separators as string arguments, in order, at most 8 (both texts UTF-8). `result`, when
  // given, receives the function's result. True when the function was found and called
  // without error. The page function may call back into the client, which may call the
  // page again: each call has its own arguments.
  bool CallScriptFunction(const char* name, VARIANT* result, std::string_view argumentText);

 private:
  Microsoft::WRL::ComPtr<IHTMLDocument2> m_pDocument;
};
