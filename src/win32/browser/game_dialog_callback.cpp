#include "browser/game_dialog_callback.h"

#include <cwchar>
#include <new>
#include <vector>

#include "browser/script_values.h"

HRESULT GameDialogCallback::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0 || names[0] == nullptr) return E_NOTIMPL;
  static constexpr struct {
    const wchar_t* name;
    DISPID id;
  } kMethods[] = {{L"JsCallClient", kJsCallClient}, {L"getGsName", kGetGsName}, {L"getNewMsg", kGetNewMsg}};
  for (const auto& method : kMethods) {
    if (std::wcscmp(names[0], method.name) == 0) {
      ids[0] = method.id;
      return S_OK;
    }
  }
  return E_NOTIMPL;
}

HRESULT GameDialogCallback::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
  if (id != kJsCallClient && id != kGetGsName && id != kGetNewMsg) return S_OK;
  // Nothing may escape into the script engine; a call that runs out of memory does nothing.
  try {
    const std::vector<ScriptValue> arguments = ScriptValuesOf(parameters);
    switch (id) {
      case kJsCallClient: m_targets.OnJsCallClient(arguments); break;
      case kGetGsName: m_targets.OnGetGsName(arguments); break;
      default: m_targets.OnGetNewMsg(arguments); break;
    }
  } catch (const std::bad_alloc&) {
  }
  return S_OK;
}
