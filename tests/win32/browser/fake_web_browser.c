/*
 * A COM double of a web browser control whose three faces (IWebBrowser2, IConnectionPointContainer
 * and IConnectionPoint) are fields of one FakeBrowser, each face's methods finding the whole
 * object again with FROM_FACE. AddRef, Release, successful QueryInterface and FindConnectionPoint
 * calls on any face all move the single log.references counter, so it reads 0 once every reference
 * taken has been given back. A caller finds the point, Advises one sink and Unadvises it with the
 * cookie it got, while get_Document answers with the document given to FakeBrowser_New.
 */
#include "fake_web_browser.h"

#include <ocidl.h>
#include <olectl.h>
#include <stddef.h>
#include <stdlib.h>

// Each face's first member is its vtable pointer, so the address of a face field is a usable
// interface pointer of that type.
struct FakeBrowser {
  IWebBrowser2 browser;
  IConnectionPointContainer container;
  IConnectionPoint point;
  IDispatch* document;
  IUnknown* sink;
  DWORD nextCookie;
  // Shared by all three faces: references is one total, not one count per face.
  FakeBrowserLog log;
};

// Steps back from a face field to its FakeBrowser: for &self->point it subtracts
// offsetof(FakeBrowser, point) and lands on self.
#define FROM_FACE(pointer, face) ((FakeBrowser*)((char*)(pointer)-offsetof(FakeBrowser, face)))

// Shared QueryInterface of the browser and container faces: IUnknown and IDispatch both resolve to
// the browser face, so both faces report the same identity, and *object is nulled on refusal.
static HRESULT Answer(FakeBrowser* self, REFIID iid, void** object) {
  if (IsEqualIID(iid, &IID_IUnknown) || IsEqualIID(iid, &IID_IDispatch) || IsEqualIID(iid, &IID_IWebBrowser2)) {
    *object = &self->browser;
  } else if (IsEqualIID(iid, &IID_IConnectionPointContainer)) {
    *object = &self->container;
  } else {
    *object = NULL;
    return E_NOINTERFACE;
  }
  self->log.references++;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE BrowserQueryInterface(IWebBrowser2* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, browser), iid, object);
}
static ULONG STDMETHODCALLTYPE BrowserAddRef(IWebBrowser2* face) {
  return ++FROM_FACE(face, browser)->log.references;
}
static ULONG STDMETHODCALLTYPE BrowserRelease(IWebBrowser2* face) {
  return --FROM_FACE(face, browser)->log.references;
}
// Writes *document even when it is null, so the caller sees null alongside E_FAIL; on success the
// caller owns the added reference.
static HRESULT STDMETHODCALLTYPE BrowserGetDocument(IWebBrowser2* face, IDispatch** document) {
  FakeBrowser* self = FROM_FACE(face, browser);
  *document = self->document;
  if (self->document == NULL) return E_FAIL;
  self->document->lpVtbl->AddRef(self->document);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE ContainerQueryInterface(IConnectionPointContainer* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, container), iid, object);
}
static ULONG STDMETHODCALLTYPE ContainerAddRef(IConnectionPointContainer* face) {
  return ++FROM_FACE(face, container)->log.references;
}
static ULONG STDMETHODCALLTYPE ContainerRelease(IConnectionPointContainer* face) {
  return --FROM_FACE(face, container)->log.references;
}
static HRESULT STDMETHODCALLTYPE FindConnectionPoint(IConnectionPointContainer* face, REFIID iid,
                                                     IConnectionPoint** point) {
  FakeBrowser* self = FROM_FACE(face, container);
  // Only the browser events interface has a point, and handing it out counts as a reference just
  // as a QueryInterface answer does.
  if (!IsEqualIID(iid, &DIID_DWebBrowserEvents2)) {
    *point = NULL;
    return CONNECT_E_NOCONNECTION;
  }
  *point = &self->point;
  self->log.references++;
  return S_OK;
}

// Answers only with the point face itself, so the point never leads back to the browser or
// container faces.
static HRESULT STDMETHODCALLTYPE PointQueryInterface(IConnectionPoint* face, REFIID iid, void** object) {
  FakeBrowser* self = FROM_FACE(face, point);
  if (!IsEqualIID(iid, &IID_IUnknown) && !IsEqualIID(iid, &IID_IConnectionPoint)) {
    *object = NULL;
    return E_NOINTERFACE;
  }
  *object = &self->point;
  self->log.references++;
  return S_OK;
}
static ULONG STDMETHODCALLTYPE PointAddRef(IConnectionPoint* face) {
  return ++FROM_FACE(face, point)->log.references;
}
static ULONG STDMETHODCALLTYPE PointRelease(IConnectionPoint* face) {
  return --FROM_FACE(face, point)->log.references;
}
// Holds its own reference on the sink until Unadvise or FakeBrowser_Delete. Cookies come from
// pre-incrementing a counter that starts at 0, so the first is 1 and the next 2, and 0 is left to
// mean no connection.
static HRESULT STDMETHODCALLTYPE Advise(IConnectionPoint* face, IUnknown* sink, DWORD* cookie) {
  FakeBrowser* self = FROM_FACE(face, point);
  // One connection at a time is all the controller should ever make.
  if (self->sink != NULL) return CONNECT_E_ADVISELIMIT;
  sink->lpVtbl->AddRef(sink);
  self->sink = sink;
  self->log.advises++;
  self->log.liveCookie = *cookie = ++self->nextCookie;
  self->log.sinkConnected = TRUE;
  return S_OK;
}
// Counts the call and keeps its cookie before checking it, so the log also shows calls refused for
// having no sink or a stale cookie.
static HRESULT STDMETHODCALLTYPE Unadvise(IConnectionPoint* face, DWORD cookie) {
  FakeBrowser* self = FROM_FACE(face, point);
  self->log.unadvises++;
  self->log.lastUnadvisedCookie = cookie;
  if (self->sink == NULL || cookie != self->log.liveCookie) return CONNECT_E_NOCONNECTION;
  self->sink->lpVtbl->Release(self->sink);
  self->sink = NULL;
  self->log.liveCookie = 0;
  self->log.sinkConnected = FALSE;
  return S_OK;
}

static IWebBrowser2Vtbl browserFace = {
    .QueryInterface = BrowserQueryInterface,
    .AddRef = BrowserAddRef,
    .Release = BrowserRelease,
    .get_Document = BrowserGetDocument,
};
static IConnectionPointContainerVtbl containerFace = {
    .QueryInterface = ContainerQueryInterface,
    .AddRef = ContainerAddRef,
    .Release = ContainerRelease,
    .FindConnectionPoint = FindConnectionPoint,
};
static IConnectionPointVtbl pointFace = {
    .QueryInterface = PointQueryInterface,
    .AddRef = PointAddRef,
    .Release = PointRelease,
    .Advise = Advise,
    .Unadvise = Unadvise,
};

FakeBrowser* FakeBrowser_New(IDispatch* document) {
  // calloc leaves the log, sink and nextCookie at zero, which Advise's cookie numbering and its
  // one-sink check rely on.
  FakeBrowser* self = calloc(1, sizeof(FakeBrowser));
  self->browser.lpVtbl = &browserFace;
  self->container.lpVtbl = &containerFace;
  self->point.lpVtbl = &pointFace;
  self->document = document;
  if (document != NULL) document->lpVtbl->AddRef(document);
  return self;
}

// Frees whatever log.references reads, first releasing the document and any sink still advised.
void FakeBrowser_Delete(FakeBrowser* self) {
  if (self->document != NULL) self->document->lpVtbl->Release(self->document);
  if (self->sink != NULL) self->sink->lpVtbl->Release(self->sink);
  free(self);
}

IWebBrowser2* FakeBrowser_Face(FakeBrowser* self) {
  return &self->browser;
}

// The log lives inside the object, so read it before FakeBrowser_Delete.
const FakeBrowserLog* FakeBrowser_Log(const FakeBrowser* self) {
  return &self->log;
}
