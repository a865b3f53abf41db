/*
 * Tests CWebPage against a fake HTML document whose script object is a FakeScript: each Page binds
 * a fresh CWebPage with SetDocument, then CallScriptFunction looks a function up by name and
 * invokes it with the pieces of a colon-separated text. The FakeScript records the names asked,
 * each call's arguments and its reference count, and can be told what Invoke returns or given code
 * to run during a call. The tests use this to check splitting, failures, reentrant calls, binding
 * rules and reference balance.
 */
#include "win32/browser/web_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_html_document.h"
#include "fake_script.h"
#include "win32/browser/client_call.h"

namespace {

using Arguments = std::vector<std::wstring>;

using DocumentPtr = std::unique_ptr<FakeDocument, decltype(&FakeDocument_Delete)>;

// A null script gives a document without script, which the scriptless binding case uses.
DocumentPtr NewDocument(IDispatch* script) {
  return DocumentPtr(FakeDocument_New(script, nullptr, FALSE), &FakeDocument_Delete);
}

IDispatch* FaceOf(const DocumentPtr& document) {
  return reinterpret_cast<IDispatch*>(FakeDocument_Face(document.get()));
}

// A page with the script function "ClientCallJs", and a CWebPage bound to it. Members go
// in reverse order: the CWebPage lets go of the document before it goes.
struct Page {
  // Runs once every member exists; bound records whether SetDocument accepted the document.
  Page() { bound = page.SetDocument(FaceOf(document)); }

  // Declared before document because document is built from &script, and members are initialized
  // in declaration order.
  FakeScript script{L"ClientCallJs"};
  DocumentPtr document = NewDocument(&script);
  CWebPage page;
  bool bound = false;
};

TEST(CWebPageCallScriptFunction, PassesThePiecesOfTheTextAsArgumentsInPageOrder) {
  struct Case {
    const char* text;
    Arguments expected;
  };
  // Text splits at each colon and empty pieces are dropped, so "::7::" gives only 7, while "" and
  // ":::" still make one call with no arguments. Commas do not split, so "a,b" stays one argument.
  const Case cases[] = {
      {"5:a,b", {L"5", L"a,b"}},
      {"::7::", {L"7"}},
      {"", {}},
      {":::", {}},
      {"2:10,20", {L"2", L"10,20"}},
      // Only the first eight pieces are passed.
      {"1:2:3:4:5:6:7:8:9:10", {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}},
      // UTF-8 text arrives as the same characters.
      {"5:\xe4\xb8\xad\xe6\x96\x87", {L"5", L"\u4e2d\u6587"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh Page per case keeps script.calls at exactly one entry for that case.
    Page page;
    ASSERT_TRUE(page.bound);
    EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", nullptr, c.text));
    ASSERT_EQ(page.script.calls.size(), 1u);
    EXPECT_EQ(page.script.calls[0], c.expected);
  }
}

TEST(CWebPageCallScriptFunction, AMissingFunctionIsNotCalled) {
  Page page;
  // namesAsked shows the lookup was made, and calls stays empty because nothing was found.
  EXPECT_FALSE(page.page.CallScriptFunction("NoSuchFunction", nullptr, "5:a"));
  EXPECT_EQ(page.script.namesAsked, (Arguments{L"NoSuchFunction"}));
  EXPECT_TRUE(page.script.calls.empty());
}

TEST(CWebPageCallScriptFunction, ReportsAFailedCallAndHandsBackTheResultOfASuccessfulOne) {
  Page page;
  // The fake's Invoke returns this, so the failure comes from the call itself and not from the
  // lookup.
  page.script.invokeResult = DISP_E_EXCEPTION;
  EXPECT_FALSE(page.page.CallScriptFunction("ClientCallJs", nullptr, "1"));

  page.script.invokeResult = S_OK;
  VARIANT result;
  VariantInit(&result);
  // The VT_I4 42 is written into the result by the fake script's Invoke; VariantClear frees it
  // afterwards.
  EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", &result, "1"));
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 42);
  VariantClear(&result);
}

TEST(CWebPageCallScriptFunction, ACallFromInsideThePageFunctionLeavesTheOuterArgumentsAlone) {
  Page page;
  bool nested = false;
  // duringCall runs inside the outer Invoke, and the nested flag limits it to one inner call. The
  // inner call is recorded first, and the outer list must still read 5, outer afterwards.
  page.script.duringCall = [&] {
    if (nested) return;
    nested = true;
    EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", nullptr, "9:inner:x:y"));
  };
  EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", nullptr, "5:outer"));
  ASSERT_EQ(page.script.calls.size(), 2u);
  EXPECT_EQ(page.script.calls[0], (Arguments{L"9", L"inner", L"x", L"y"}));
  EXPECT_EQ(page.script.calls[1], (Arguments{L"5", L"outer"}));
}

TEST(CWebPageBinding, CallsGoNowhereWithoutAnHtmlDocumentWithScript) {
  Microsoft::WRL::ComPtr<IDispatch> found;

  CWebPage unbound;
  EXPECT_FALSE(unbound.GetScript(found));
  EXPECT_FALSE(unbound.CallScriptFunction("ClientCallJs", nullptr, "1"));

  // Null keeps the binding; an object that is no HTML document ends it.
  Page page;
  EXPECT_FALSE(page.page.SetDocument(nullptr));
  EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", nullptr, "1"));
  // A ClientCall is a dispatch object but not an HTML document.
  ClientCall notADocument;
  EXPECT_FALSE(page.page.SetDocument(&notADocument));
  EXPECT_FALSE(page.page.CallScriptFunction("ClientCallJs", nullptr, "1"));
  // Only the call made while the page was still bound reached the script.
  EXPECT_EQ(page.script.calls.size(), 1u);

  const DocumentPtr withoutScript = NewDocument(nullptr);
  CWebPage scriptless;
  // Binding succeeds, but GetScript finds no script, so calls still fail.
  EXPECT_TRUE(scriptless.SetDocument(FaceOf(withoutScript)));
  EXPECT_FALSE(scriptless.GetScript(found));
  EXPECT_FALSE(scriptless.CallScriptFunction("ClientCallJs", nullptr, "1"));
}

TEST(CWebPageBinding, HoldsOneReferenceOnItsDocumentAndNoneOnTheScriptBetweenCalls) {
  Page page;
  EXPECT_EQ(FakeDocument_References(page.document.get()), 1);
  // Taken before the call, so equal counts afterwards show the call gave back every script
  // reference it took.
  const LONG scriptReferences = page.script.references;  // the document's
  EXPECT_TRUE(page.page.CallScriptFunction("ClientCallJs", nullptr, "1:2"));
  EXPECT_EQ(page.script.references, scriptReferences);
  // Binding again lets go of the previous binding first.
  EXPECT_TRUE(page.page.SetDocument(FaceOf(page.document)));
  // Still 1, so the old reference was released when the document was bound again.
  EXPECT_EQ(FakeDocument_References(page.document.get()), 1);
}

}  // namespace
