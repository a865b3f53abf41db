/*
 * Tests ApplyDarkPageStyleTo with the fake document and body. It sets scroll and bgColor through
 * IHTMLBodyElement when the body answers that interface. It sets overflow, border and background
 * color through the style object when one exists. When either is absent, it still sets what the
 * other offers. Afterwards, every reference it took on the document, body and style must be
 * released.
 */
#include "win32/browser/dark_page_style.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_html_body.h"
#include "fake_html_document.h"

namespace {

TEST(ApplyDarkPageStyle, SetsWhatTheBodyOffersAndReleasesEverything) {
  struct Case {
    const char* what;
    BOOL bodyElement;
    BOOL style;
    const wchar_t* scroll;
    const wchar_t* bgColor;
    const wchar_t* overflow;
    const wchar_t* border;
    const wchar_t* backgroundColor;
  };
  const Case cases[] = {
      {"full body", TRUE, TRUE, L"no", L"black", L"hidden", L"none", L"black"},
      {"no body element face", FALSE, TRUE, L"", L"", L"hidden", L"none", L"black"},
      {"no style object", TRUE, FALSE, L"no", L"black", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeBody* body = FakeBody_New(c.bodyElement, c.style);
    FakeDocument* document = FakeDocument_New(nullptr, FakeBody_Face(body), FALSE);
    ApplyDarkPageStyleTo(reinterpret_cast<IDispatch*>(FakeDocument_Face(document)));

    const FakeBodyLog& log = *FakeBody_Log(body);
    EXPECT_EQ(std::wstring(log.scroll), c.scroll);
    EXPECT_EQ(std::wstring(log.bgColor), c.bgColor);
    EXPECT_EQ(std::wstring(log.overflow), c.overflow);
    EXPECT_EQ(std::wstring(log.border), c.border);
    EXPECT_EQ(std::wstring(log.backgroundColor), c.backgroundColor);
    EXPECT_EQ(log.references, 1);  // the document's
    // The document's count starts at 0, so 0 here means every reference taken on it was given
    // back.
    EXPECT_EQ(FakeDocument_References(document), 0);
    FakeDocument_Delete(document);
    FakeBody_Delete(body);
  }
}

TEST(ApplyDarkPageStyle, DoesNothingWithoutADocumentBody) {
  // A null document and a document without a body are both accepted and left unchanged.
  ApplyDarkPageStyleTo(nullptr);
  FakeDocument* bodiless = FakeDocument_New(nullptr, nullptr, FALSE);
  ApplyDarkPageStyleTo(reinterpret_cast<IDispatch*>(FakeDocument_Face(bodiless)));
  EXPECT_EQ(FakeDocument_References(bodiless), 0);
  FakeDocument_Delete(bodiless);
}

}  // namespace
