#pragma once

// A browser control double with only what the UI controller uses: QueryInterface for
// IWebBrowser2 and IConnectionPointContainer, get_Document, and one DWebBrowserEvents2
// connection point. It counts the references others hold on it and is never freed by them.

#include <exdisp.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FakeBrowserLog {
  LONG references;  // held by others on any face of the browser
  LONG advises;
  LONG unadvises;
  DWORD liveCookie;  // cookie of the current connection, 0 when none
  DWORD lastUnadvisedCookie;
  BOOL sinkConnected;
} FakeBrowserLog;

typedef struct FakeBrowser FakeBrowser;

// `document` (may be null) is what get_Document answers; a reference is held on it.
FakeBrowser* FakeBrowser_New(IDispatch* document);
void FakeBrowser_Delete(FakeBrowser* browser);
// The browser's face, no reference added.
IWebBrowser2* FakeBrowser_Face(FakeBrowser* browser);
const FakeBrowserLog* FakeBrowser_Log(const FakeBrowser* browser);

#ifdef __cplusplus
}
#endif
