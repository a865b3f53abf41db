#pragma once

#include <oaidl.h>
#include <windows.h>

#include <optional>
#include <string>

#include "core/launcher/launcher_model.h"

// What a BeforeNavigate2 event of a browser control says: where it is about to go, and
// whose navigation it is. The event names the browser object that navigates: the control
// itself for its top-level document, another object for each frame of the page.
struct BeforeNavigate2Event {
  std::string url;  // UTF-8
  PageNavigation source = PageNavigation::kOther;
};

// Reads the arguments of a BeforeNavigate2 event of `control` (pDisp, URL, Flags,
// TargetFrameName, PostData, Headers, Cancel; they arrive last first). The navigation is
// the top-level document's only when pDisp is the same COM object as `control`. Nullopt
// when the arguments are not those of the event.
std::optional<BeforeNavigate2Event> ReadBeforeNavigate2(const DISPPARAMS& event, IUnknown* control);
