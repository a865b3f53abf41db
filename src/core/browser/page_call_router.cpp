/*
 * Resolves a method name to PageMethod and dispatches the call to a ScriptCallTargets.
 * PageCallRouter is one such target: it forwards to whichever window models are set at call time
 * and drops any call whose model is unset.
 */
#include "core/browser/page_call_router.h"

#include "core/browser/gs_window_model.h"
#include "core/gamewindow/game_window_model.h"

// The comparison is exact. "jscallclient", or "getGsName" with a trailing blank, yields nothing,
// and the string overload of RoutePageCall then returns false.
std::optional<PageMethod> FindPageMethod(std::string_view name) {
  if (name == "JsCallClient") return PageMethod::kJsCallClient;
  if (name == "getGsName") return PageMethod::kGetGsName;
  if (name == "getNewMsg") return PageMethod::kGetNewMsg;
  return std::nullopt;
}

void RoutePageCall(PageMethod method, ScriptArguments arguments, ScriptCallTargets& targets) {
  // The switch names every PageMethod value and has no default, so a new enumerator needs a case
  // here or its calls do nothing.
  switch (method) {
    case PageMethod::kJsCallClient: targets.OnJsCallClient(arguments); break;
    case PageMethod::kGetGsName: targets.OnGetGsName(arguments); break;
    case PageMethod::kGetNewMsg: targets.OnGetNewMsg(arguments); break;
  }
}

bool RoutePageCall(std::string_view method, ScriptArguments arguments, ScriptCallTargets& targets) {
  const std::optional<PageMethod> found = FindPageMethod(method);
  if (!found) return false;
  RoutePageCall(*found, arguments, targets);
  return true;
}

// The router holds plain pointers. A setter must be given nullptr before its model is destroyed,
// or a later call reaches a destroyed object.
void PageCallRouter::OnJsCallClient(ScriptArguments arguments) {
  if (game_ != nullptr) game_->OnJsCallClient(arguments);
}

void PageCallRouter::OnGetGsName(ScriptArguments arguments) {
  if (gs_ != nullptr) gs_->OnGetGsName(arguments);
}

void PageCallRouter::OnGetNewMsg(ScriptArguments arguments) {
  if (gs_ != nullptr) gs_->OnGetNewMsg(arguments);
}
