#pragma once

// A document body double for the page style: an element (get_style) that may also answer
// IHTMLBodyElement (put_scroll, put_bgColor), with a style object (put_overflow,
// put_border, put_backgroundColor). It records the values set and counts the references
// others hold on the body and the style.

#include <mshtml.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FakeBodyLog {
  WCHAR scroll[16];
  WCHAR bgColor[16];
  WCHAR overflow[16];
  WCHAR border[16];
  WCHAR backgroundColor[16];
  LONG references;  // on the body and the style together
} FakeBodyLog;

typedef struct FakeBody FakeBody;

FakeBody* FakeBody_New(BOOL bodyElement, BOOL style);
void FakeBody_Delete(FakeBody* body);
IHTMLElement* FakeBody_Face(FakeBody* body);
const FakeBodyLog* FakeBody_Log(const FakeBody* body);

#ifdef __cplusplus
}
#endif
