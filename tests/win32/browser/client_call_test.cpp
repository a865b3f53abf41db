#include "win32/browser/client_call.h"

#include <gtest/gtest.h>
#include <ole2.h>

namespace {

TEST(ClientCall, CountsReferencesWithoutEverGoingBelowZeroOrEndingItself) {
  ClientCall call;  // its owner's reference
  EXPECT_EQ(call.AddRef(), 2u);
  EXPECT_EQ(call.Release(), 1u);
  EXPECT_EQ(call.Release(), 0u);
  // Released more often than referenced: the count stays at 0 and the object lives on.
  EXPECT_EQ(call.Release(), 0u);
  EXPECT_EQ(call.Release(), 0u);
  EXPECT_EQ(call.AddRef(), 1u);
}

TEST(ClientCall, AnswersAsADispatchObjectThatNamesNoMethods) {
  ClientCall call;
  struct Case {
    const char* what;
    const IID& iid;
    bool answered;
  };
  const Case cases[] = {
      {"unknown", IID_IUnknown, true},
      {"dispatch", IID_IDispatch, true},
      {"anything else", IID_IOleClientSite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(call.QueryInterface(c.iid, &object), c.answered ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(object, c.answered ? static_cast<IDispatch*>(&call) : nullptr);
    if (c.answered) {
      EXPECT_EQ(call.Release(), 1u);
    }
  }

  // A script call of any name fails in the page.
  wchar_t name[] = L"JsCallClient";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  EXPECT_EQ(call.GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), E_NOTIMPL);
  DISPPARAMS none{};
  EXPECT_EQ(call.Invoke(100, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), E_NOTIMPL);
}

}  // namespace
