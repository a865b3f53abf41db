/*
 * Maps each pair of control id and dispatch id to one handler. Set replaces any earlier handler
 * for that pair, and Route runs it.
 */
#include "win32/framework/control_events.h"

void ControlEventTable::Set(int controlId, DISPID dispatchId, Handler handler) {
  handlers_[{controlId, dispatchId}] = std::move(handler);
}

bool ControlEventTable::Route(int controlId, DISPID dispatchId, DISPPARAMS& parameters) const {
  const auto found = handlers_.find({controlId, dispatchId});
  if (found == handlers_.end()) return false;
  found->second(parameters);
  return true;
}
