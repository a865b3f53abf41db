#pragma once

#include <oaidl.h>
#include <windows.h>

class CWebBrowser;

// Black page background, no scroll bars, no overflow and no border on the top-level
// document's body: what the game and GS windows do when a document completes. Each step
// that fails ends it silently.
void ApplyDarkPageStyle(CWebBrowser& browser);
// The same on `document` (may be null).
void ApplyDarkPageStyleTo(IDispatch* document);
