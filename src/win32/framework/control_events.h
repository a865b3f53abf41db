#pragma once

#include <oaidl.h>
#include <windows.h>

#include <functional>
#include <map>
#include <utility>

// A window's table of handlers for events of the controls it hosts, keyed by the control's
// id and the event's dispatch id (as an event sink receives them through Invoke).
class ControlEventTable {
 public:
  using Handler = std::function<void(DISPPARAMS& parameters)>;

  void Set(int controlId, DISPID dispatchId, Handler handler);
  // Runs the handler of the event; false when the table has none for it.
  bool Route(int controlId, DISPID dispatchId, DISPPARAMS& parameters) const;

 private:
  std::map<std::pair<int, DISPID>, Handler> handlers_;
};
