#pragma once

// An HTML document double with only what our browser code uses: get_Script, get_body and,
// when asked for, ICustomDoc::SetUIHandler. It counts the references others hold on it and
// is never freed by them.

#include <mshtmhst.h>
#include <mshtml.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FakeDocument FakeDocument;

// `script` and `body` (each may be null: the getter then fails) are held with a reference.
// `customDoc` says whether the document answers ICustomDoc.
FakeDocument* FakeDocument_New(IDispatch* script, IHTMLElement* body, BOOL customDoc);
void FakeDocument_Delete(FakeDocument* document);
// The document's face, no reference added.
IHTMLDocument2* FakeDocument_Face(FakeDocument* document);
// The UI handler set last, no reference added; null when none.
IDocHostUIHandler* FakeDocument_UIHandler(FakeDocument* document);
LONG FakeDocument_References(const FakeDocument* document);

#ifdef __cplusplus
}
#endif
