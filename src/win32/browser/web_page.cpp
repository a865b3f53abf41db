/*
 * Calls global functions of a loaded HTML page. CallScriptFunction looks the name up on the bound
 * document's script object, turns the split argument text into BSTRs held by ArgumentBlock,
 * invokes the function and copies out its result; out-of-memory ends the call with false.
 */
#include "win32/browser/web_page.h"

#include <new>
#include <string>
#include <vector>

#include "core/browser/script_arguments.h"
#include "win32/browser/bstr.h"
#include "win32/common/text.h"

using Microsoft::WRL::ComPtr;

namespace {

// The string arguments of one call, in the order IDispatch::Invoke takes them.
class ArgumentBlock {
 public:
  ArgumentBlock() = default;
  ArgumentBlock(const ArgumentBlock&) = delete;
  ArgumentBlock& operator=(const ArgumentBlock&) = delete;
  // Clears only the VARIANTs already added, so a Fill that stops halfway frees just the strings
  // made so far.
  ~ArgumentBlock() {
    for (VARIANT& value : values_) VariantClear(&value);
  }

  // False when a string cannot be allocated.
  bool Fill(const std::vector<std::string>& pieces) {
    values_.reserve(pieces.size());
    for (const std::string& piece : pieces) {
      // Bstr owns the string until release hands it to the VARIANT, so an emplace_back that throws
      // cannot leak it.
      Bstr text(ToWide(piece, CodePage::kUtf8));
      if (text.get() == nullptr) return false;
      VARIANT& value = values_.emplace_back();
      VariantInit(&value);
      value.vt = VT_BSTR;
      value.bstrVal = text.release();
    }
    return true;
  }

  DISPPARAMS Parameters() { return DISPPARAMS{values_.data(), nullptr, static_cast<UINT>(values_.size()), 0}; }

 private:
  std::vector<VARIANT> values_;
};

void FreeExceptionTexts(EXCEPINFO& exception) {
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
}

}  // namespace

bool CWebPage::SetDocument(IDispatch* document) {
  if (document == nullptr) return false;
  m_pDocument.Reset();
  return SUCCEEDED(document->QueryInterface(IID_PPV_ARGS(&m_pDocument)));
}

bool CWebPage::GetScript(ComPtr<IDispatch>& script) {
  script.Reset();
  if (m_pDocument == nullptr) return false;
  return SUCCEEDED(m_pDocument->get_Script(&script)) && script != nullptr;
}

bool CWebPage::CallScriptFunction(const char* name, VARIANT* result, std::string_view argumentText) {
  try {
    ComPtr<IDispatch> script;
    if (name == nullptr || !GetScript(script)) return false;
    std::wstring wideName = ToWide(name, CodePage::kUtf8);
    LPOLESTR names[] = {wideName.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id))) return false;

    ArgumentBlock arguments;
    // The pieces are stored last argument first, as Invoke reads rgvarg: "a:b" becomes rgvarg[0] =
    // "b", rgvarg[1] = "a".
    if (!arguments.Fill(InDispatchOrder(SplitScriptArguments(argumentText)))) return false;
    DISPPARAMS parameters = arguments.Parameters();
    VARIANT callResult;
    VariantInit(&callResult);
    EXCEPINFO exception{};
    UINT argumentError = static_cast<UINT>(-1);
    const HRESULT called =
        script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, &callResult, &exception, &argumentError);
    // Invoke may fill the exception texts on a script error. They are freed whether or not the
    // call succeeded; fields left null by the zeroed record are ignored by SysFreeString.
    FreeExceptionTexts(exception);
    // The caller's result receives a copy, so the local result can be cleared on every path.
    const bool ok = SUCCEEDED(called) && (result == nullptr || SUCCEEDED(VariantCopy(result, &callResult)));
    VariantClear(&callResult);
    return ok;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
