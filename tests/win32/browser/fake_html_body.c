/*
 * Builds the fake body in C as one block holding three interface faces (element, body element and
 * style), each pointing at its own static vtable. Each method finds the block from its face by
 * subtracting that face's offset. So all three faces share one reference count and one log. Only
 * the methods listed in the tables are filled in. Release never frees anything; the test frees the
 * block with FakeBody_Delete.
 */
#include "fake_html_body.h"

#include <stddef.h>
#include <stdlib.h>
#include <wchar.h>

struct FakeBody {
  IHTMLElement element;
  IHTMLBodyElement bodyElement;
  IHTMLStyle style;
  BOOL answersBodyElement;
  BOOL hasStyle;
  FakeBodyLog log;
};

/* Steps back from a face pointer to the start of its FakeBody; for example, a style pointer minus
   offsetof(FakeBody, style). */
#define FROM_FACE(pointer, face) ((FakeBody*)((char*)(pointer)-offsetof(FakeBody, face)))

static void Record(WCHAR* field, size_t size, BSTR text) {
  /* Copies at most size - 1 characters and always terminates the field. A value longer than a
     16-character field is cut to 15, and a null BSTR is recorded as empty. */
  wcsncpy(field, text != NULL ? text : L"", size - 1);
  field[size - 1] = L'\0';
}

static void RecordVariant(WCHAR* field, size_t size, VARIANT value) {
  /* A non-string variant is recorded as a marker text, so a test can tell a wrong type from no
     call at all. */
  Record(field, size, value.vt == VT_BSTR ? value.bstrVal : L"(not text)");
}

static HRESULT Answer(FakeBody* self, REFIID iid, void** object) {
  /* IUnknown and IDispatch are answered with the element face, so both faces of one body show the
     same identity. IHTMLBodyElement is answered only when the body was made with that option. */
  if (IsEqualIID(iid, &IID_IUnknown) || IsEqualIID(iid, &IID_IDispatch) || IsEqualIID(iid, &IID_IHTMLElement)) {
    *object = &self->element;
  } else if (self->answersBodyElement && IsEqualIID(iid, &IID_IHTMLBodyElement)) {
    *object = &self->bodyElement;
  } else {
    *object = NULL;
    return E_NOINTERFACE;
  }
  /* Each successful answer adds to the shared count, just as AddRef would. */
  self->log.references++;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE ElementQueryInterface(IHTMLElement* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, element), iid, object);
}
static ULONG STDMETHODCALLTYPE ElementAddRef(IHTMLElement* face) {
  return ++FROM_FACE(face, element)->log.references;
}
static ULONG STDMETHODCALLTYPE ElementRelease(IHTMLElement* face) {
  return --FROM_FACE(face, element)->log.references;
}
static HRESULT STDMETHODCALLTYPE GetStyle(IHTMLElement* face, IHTMLStyle** style) {
  FakeBody* self = FROM_FACE(face, element);
  /* A body made without a style reports success with a null style, so a caller has to check the
     pointer, not the result. */
  if (!self->hasStyle) {
    *style = NULL;
    return S_OK;
  }
  *style = &self->style;
  self->log.references++;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE BodyQueryInterface(IHTMLBodyElement* face, REFIID iid, void** object) {
  return Answer(FROM_FACE(face, bodyElement), iid, object);
}
static ULONG STDMETHODCALLTYPE BodyAddRef(IHTMLBodyElement* face) {
  return ++FROM_FACE(face, bodyElement)->log.references;
}
static ULONG STDMETHODCALLTYPE BodyRelease(IHTMLBodyElement* face) {
  return --FROM_FACE(face, bodyElement)->log.references;
}
static HRESULT STDMETHODCALLTYPE PutScroll(IHTMLBodyElement* face, BSTR value) {
  FakeBodyLog* log = &FROM_FACE(face, bodyElement)->log;
  /* 16 matches the size of every text field in FakeBodyLog. */
  Record(log->scroll, 16, value);
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE PutBgColor(IHTMLBodyElement* face, VARIANT value) {
  FakeBodyLog* log = &FROM_FACE(face, bodyElement)->log;
  RecordVariant(log->bgColor, 16, value);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE StyleQueryInterface(IHTMLStyle* face, REFIID iid, void** object) {
  FakeBody* self = FROM_FACE(face, style);
  /* The style answers only as IUnknown and IHTMLStyle, never as the element. */
  if (!IsEqualIID(iid, &IID_IUnknown) && !IsEqualIID(iid, &IID_IHTMLStyle)) {
    *object = NULL;
    return E_NOINTERFACE;
  }
  *object = &self->style;
  self->log.references++;
  return S_OK;
}
static ULONG STDMETHODCALLTYPE StyleAddRef(IHTMLStyle* face) {
  return ++FROM_FACE(face, style)->log.references;
}
static ULONG STDMETHODCALLTYPE StyleRelease(IHTMLStyle* face) {
  return --FROM_FACE(face, style)->log.references;
}
static HRESULT STDMETHODCALLTYPE PutOverflow(IHTMLStyle* face, BSTR value) {
  Record(FROM_FACE(face, style)->log.overflow, 16, value);
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE PutBorder(IHTMLStyle* face, BSTR value) {
  Record(FROM_FACE(face, style)->log.border, 16, value);
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE PutBackgroundColor(IHTMLStyle* face, VARIANT value) {
  RecordVariant(FROM_FACE(face, style)->log.backgroundColor, 16, value);
  return S_OK;
}

/* Designated initialisers leave every other method null, so a call to any of them would crash the
   test. */
static IHTMLElementVtbl elementFace = {
    .QueryInterface = ElementQueryInterface,
    .AddRef = ElementAddRef,
    .Release = ElementRelease,
    .get_style = GetStyle,
};
static IHTMLBodyElementVtbl bodyFace = {
    .QueryInterface = BodyQueryInterface,
    .AddRef = BodyAddRef,
    .Release = BodyRelease,
    .put_scroll = PutScroll,
    .put_bgColor = PutBgColor,
};
static IHTMLStyleVtbl styleFace = {
    .QueryInterface = StyleQueryInterface,
    .AddRef = StyleAddRef,
    .Release = StyleRelease,
    .put_overflow = PutOverflow,
    .put_border = PutBorder,
    .put_backgroundColor = PutBackgroundColor,
};

FakeBody* FakeBody_New(BOOL bodyElement, BOOL style) {
  /* calloc zeroes the log, so unset fields read as empty strings and the count starts at 0. */
  FakeBody* self = calloc(1, sizeof(FakeBody));
  self->element.lpVtbl = &elementFace;
  self->bodyElement.lpVtbl = &bodyFace;
  self->style.lpVtbl = &styleFace;
  self->answersBodyElement = bodyElement;
  self->hasStyle = style;
  return self;
}

void FakeBody_Delete(FakeBody* self) {
  free(self);
}

IHTMLElement* FakeBody_Face(FakeBody* self) {
  return &self->element;
}

const FakeBodyLog* FakeBody_Log(const FakeBody* self) {
  return &self->log;
}
