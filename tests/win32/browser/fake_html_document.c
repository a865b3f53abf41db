/*
 * Builds the fake HTML document in C the same way as the fake body. One block holds an
 * IHTMLDocument2 face and an ICustomDoc face; they share one reference count, and each method
 * finds the block by offset. get_Script and get_body hand out the objects given at creation with
 * an added reference, or fail when there are none. SetUIHandler keeps the handler with a reference
 * of its own. FakeDocument_Delete releases everything the document holds and frees it.
 */
#include "fake_html_document.h"

#include <stddef.h>
#include <stdlib.h>

struct FakeDocument {
  IHTMLDocument2 document;
  ICustomDoc custom;
  IDispatch* script;
  IHTMLElement* body;
  BOOL answersCustomDoc;
  IDocHostUIHandler* handler;
  LONG references;
};

// ICustomDoc's id: the import library has none to link against.
static const IID kCustomDocId = {0x3050f3f0, 0x98b5, 0x11cf, {0xbb, 0x82, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x0b}};

#define FROM_FACE(pointer, face) ((FakeDocument*)((char*)(pointer)-offsetof(FakeDocument, face)))

static HRESULT Answer(FakeDocument* self, REFIID iid, void** object) {
  // IHTMLDocument and IHTMLDocument2 both map to the one document face. ICustomDoc is answered
  // only when asked for at creation.
  if (IsEqualIID(iid, &IID_IUnknown) || IsEqualIID(iid, &IID_IDispatch) || IsEqualIID(iid, &IID_IHTMLDocument) ||
      IsEqualIID(iid, &IID_IHTMLDocument2)) {
    *object = &self->document;
  } else if (self->answersCustomDoc && IsEqualIID(iid, &kCustomDocId)) {
    *object = &self->custom;
  } else {
    *object = NULL;
    return E_NOINTERFACE;
  }
  self->references++;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE DocumentQueryInterface(IHTMLDocument2* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, document), iid, object);
}
static ULONG STDMETHODCALLTYPE DocumentAddRef(IHTMLDocument2* face) {
  return ++FROM_FACE(face, document)->references;
}
static ULONG STDMETHODCALLTYPE DocumentRelease(IHTMLDocument2* face) {
  return --FROM_FACE(face, document)->references;
}
static HRESULT STDMETHODCALLTYPE GetScript(IHTMLDocument2* face, IDispatch** script) {
  FakeDocument* self = FROM_FACE(face, document);
  *script = self->script;
  // The out pointer is set before this check, so on failure the caller receives null.
  if (self->script == NULL) return E_FAIL;
  self->script->lpVtbl->AddRef(self->script);
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE GetBody(IHTMLDocument2* face, IHTMLElement** body) {
  FakeDocument* self = FROM_FACE(face, document);
  *body = self->body;
  if (self->body == NULL) return E_FAIL;
  self->body->lpVtbl->AddRef(self->body);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE CustomQueryInterface(ICustomDoc* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, custom), iid, object);
}
static ULONG STDMETHODCALLTYPE CustomAddRef(ICustomDoc* face) {
  return ++FROM_FACE(face, custom)->references;
}
static ULONG STDMETHODCALLTYPE CustomRelease(ICustomDoc* face) {
  return --FROM_FACE(face, custom)->references;
}
static HRESULT STDMETHODCALLTYPE SetUIHandler(ICustomDoc* face, IDocHostUIHandler* handler) {
  FakeDocument* self = FROM_FACE(face, custom);
  // The new handler gets its reference before the old one is released. So setting the same handler
  // twice never drops it to zero in between.
  if (handler != NULL) handler->lpVtbl->AddRef(handler);
  if (self->handler != NULL) self->handler->lpVtbl->Release(self->handler);
  self->handler = handler;
  return S_OK;
}

static IHTMLDocument2Vtbl documentFace = {
    .QueryInterface = DocumentQueryInterface,
    .AddRef = DocumentAddRef,
    .Release = DocumentRelease,
    .get_Script = GetScript,
    .get_body = GetBody,
};
static ICustomDocVtbl customFace = {
    .QueryInterface = CustomQueryInterface,
    .AddRef = CustomAddRef,
    .Release = CustomRelease,
    .SetUIHandler = SetUIHandler,
};

FakeDocument* FakeDocument_New(IDispatch* script, IHTMLElement* body, BOOL customDoc) {
  FakeDocument* self = calloc(1, sizeof(FakeDocument));
  self->document.lpVtbl = &documentFace;
  self->custom.lpVtbl = &customFace;
  self->script = script;
  // The document holds its own reference on the script and the body. That is why the body test
  // expects one reference still held on the body.
  if (script != NULL) script->lpVtbl->AddRef(script);
  self->body = body;
  if (body != NULL) body->lpVtbl->AddRef(body);
  self->answersCustomDoc = customDoc;
  return self;
}

void FakeDocument_Delete(FakeDocument* self) {
  // Gives back the references taken at creation and by SetUIHandler. The document's own count is
  // not looked at before freeing.
  if (self->script != NULL) self->script->lpVtbl->Release(self->script);
  if (self->body != NULL) self->body->lpVtbl->Release(self->body);
  if (self->handler != NULL) self->handler->lpVtbl->Release(self->handler);
  free(self);
}

IHTMLDocument2* FakeDocument_Face(FakeDocument* self) {
  return &self->document;
}

IDocHostUIHandler* FakeDocument_UIHandler(FakeDocument* self) {
  return self->handler;
}

LONG FakeDocument_References(const FakeDocument* self) {
  return self->references;
}
