#include "win32/browser/game_dialog_callback.h"

#include <new>
#include <optional>
#include <vector>

#include "win32/browser/script_values.h"
#include "win32/common/text.h"

namespace {

DISPID DispatchIdOf(PageMethod method) {
  switch (method) {
    case PageMethod::kJsCallClient: return GameDialogCallback::kJsCallClient;
    case PageMethod::kGetGsName: return GameDialogCallback::kGetGsName;
    case PageMethod::kGetNewMsg: return GameDialogCallback::kGetNewMsg;
  }
  return DISPID_UNKNOWN;
}

std::optional<PageMethod> MethodOf(DISPID id) {
  for (PageMethod method : {PageMethod::kJsCallClient, PageMethod::kGetGsName, PageMethod::kGetNewMsg}) {
    if (DispatchIdOf(method) == id) return method;
  }
  return std::nullopt;
}

}  // namespace

HRESULT GameDialogCallback::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0 || names[0] == nullptr) return E_NOTIMPL;
  // Nothing may escape into the script engine; a name that cannot be converted names nothing.
  try {
    const std::optional<PageMethod> method = FindPageMethod(ToNarrow(names[0], CodePage::kUtf8));
    if (!method) return E_NOTIMPL;
    ids[0] = DispatchIdOf(*method);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT GameDialogCallback::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
  const std::optional<PageMethod> method = MethodOf(id);
  if (!method) return S_OK;
  // Nothing may escape into the script engine; a call that runs out of memory does nothing.
  try {
    const std::vector<ScriptValue> arguments = ScriptValuesOf(parameters);
    RoutePageCall(*method, arguments, m_targets);
  } catch (const std::bad_alloc&) {
  }
  return S_OK;
}
