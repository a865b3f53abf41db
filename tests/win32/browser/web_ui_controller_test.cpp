/*
 * Drives CWebUIController through FakeBrowser and FakeDocument doubles. NavigationEvent builds a
 * navigation event's DISPPARAMS and passes them to the controller's Invoke; on a well-formed
 * DISPID_NAVIGATECOMPLETE2 the controller gets the browser's document and installs a UI handler on
 * it, which FakeDocument_UIHandler then returns. The tests check which events install a handler,
 * the host-info flags, the trusted-origin rule for handing out the external object, QueryInterface
 * identities, one-browser-at-a-time Connect, and that every COM reference taken is given back.
 */
#include "win32/browser/web_ui_controller.h"

#include <exdispid.h>
#include <gtest/gtest.h>

#include "fake_html_document.h"
#include "fake_web_browser.h"
#include "win32/browser/client_call.h"

namespace {

// A navigation event as the browser control sends it, arguments last first: the browser
// or frame that navigated is rgvarg[1], its address rgvarg[0] (a VARIANT by reference).
class NavigationEvent {
 public:
  // The browser pointer is stored without AddRef, so the event holds no reference on the browser.
  NavigationEvent(IWebBrowser2* browser, const wchar_t* url) {
    VariantInit(&url_);
    url_.vt = VT_BSTR;
    url_.bstrVal = SysAllocString(url);
    arguments_[1].vt = VT_DISPATCH;
    arguments_[1].pdispVal = browser;
    arguments_[0].vt = VT_VARIANT | VT_BYREF;
    arguments_[0].pvarVal = &url_;
    // parameters points into this object's own arrays, which is why copying is deleted: a copy
    // would still point into the original.
    parameters.rgvarg = arguments_;
    parameters.cArgs = 2;
  }
  // Only url_ owns anything, its BSTR; arguments_[0] merely points at it.
  ~NavigationEvent() { VariantClear(&url_); }
  NavigationEvent(const NavigationEvent&) = delete;
  NavigationEvent& operator=(const NavigationEvent&) = delete;

  HRESULT SendTo(CWebUIController& controller, DISPID id = DISPID_NAVIGATECOMPLETE2) {
    return controller.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
  }

  // Public so a test can shrink cArgs or retype rgvarg[1] before sending.
  DISPPARAMS parameters{};

 private:
  VARIANT url_;
  VARIANT arguments_[2]{};
};

// A browser control double showing one document that answers ICustomDoc.
struct BrowserWithDocument {
  // document is declared before browser, so it exists when FakeBrowser_New takes a reference on
  // it.
  explicit BrowserWithDocument(BOOL customDoc = TRUE)
      : document(FakeDocument_New(nullptr, nullptr, customDoc)),
        browser(FakeBrowser_New(reinterpret_cast<IDispatch*>(FakeDocument_Face(document)))) {}
  // Deleting the browser first releases its reference before the document is freed.
  ~BrowserWithDocument() {
    FakeBrowser_Delete(browser);
    FakeDocument_Delete(document);
  }
  BrowserWithDocument(const BrowserWithDocument&) = delete;
  BrowserWithDocument& operator=(const BrowserWithDocument&) = delete;

  // Null until the controller has installed a handler on the document.
  IDocHostUIHandler* handler() { return FakeDocument_UIHandler(document); }

  FakeDocument* document;
  FakeBrowser* browser;
};

TEST(CWebUIControllerInvoke, InstallsAHandlerOnlyForAWellFormedNavigateComplete2) {
  struct Case {
    const char* what;
    DISPID id;
    UINT argumentCount;
    VARTYPE browserType;
    HRESULT expected;
    bool installs;
  };
  const Case cases[] = {
      {"navigate complete", DISPID_NAVIGATECOMPLETE2, 2, VT_DISPATCH, S_OK, true},
      {"another event", DISPID_DOCUMENTCOMPLETE, 2, VT_DISPATCH, S_OK, false},
      {"fewer than two arguments", DISPID_NAVIGATECOMPLETE2, 1, VT_DISPATCH, E_INVALIDARG, false},
      {"no arguments", DISPID_NAVIGATECOMPLETE2, 0, VT_DISPATCH, E_INVALIDARG, false},
      {"first argument no dispatch", DISPID_NAVIGATECOMPLETE2, 2, VT_UNKNOWN, E_INVALIDARG, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserWithDocument page;
    NavigationEvent event(FakeBrowser_Face(page.browser), L"https://game.example.com/");
    // Shrinking cArgs leaves rgvarg in place, so with 1 argument only the URL at rgvarg[0] is
    // left. rgvarg[1] holds the first argument because arguments are stored last first.
    event.parameters.cArgs = c.argumentCount;
    event.parameters.rgvarg[1].vt = c.browserType;
    CWebUIController controller;
    EXPECT_EQ(event.SendTo(controller, c.id), c.expected);
    EXPECT_EQ(page.handler() != nullptr, c.installs);
    // Every reference taken on the way was given back.
    EXPECT_EQ(FakeBrowser_Log(page.browser)->references, 0);
    EXPECT_EQ(FakeDocument_References(page.document), 1);  // the browser's own
  }
}

TEST(CWebUIControllerInvoke, NullParametersAreRefused) {
  CWebUIController controller;
  EXPECT_EQ(
      controller.Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
      E_INVALIDARG);
}

TEST(CWebUIControllerInvoke, InstallsNothingWhereTheDocumentCannotTakeAHandler) {
  CWebUIController controller;
  BrowserWithDocument noCustomDoc(FALSE);
  NavigationEvent toPlainDocument(FakeBrowser_Face(noCustomDoc.browser), L"https://game.example.com/");
  // S_OK although no handler goes in; the count of 1 shows any document reference taken on the way
  // was released.
  EXPECT_EQ(toPlainDocument.SendTo(controller), S_OK);
  EXPECT_EQ(FakeDocument_References(noCustomDoc.document), 1);

  FakeBrowser* noDocument = FakeBrowser_New(nullptr);
  // get_Document fails with E_FAIL here, yet Invoke still answers S_OK and leaves the browser's
  // count at 0.
  NavigationEvent toNothing(FakeBrowser_Face(noDocument), L"https://game.example.com/");
  EXPECT_EQ(toNothing.SendTo(controller), S_OK);
  EXPECT_EQ(FakeBrowser_Log(noDocument)->references, 0);
  FakeBrowser_Delete(noDocument);
}

TEST(DocumentUIHandler, AddsTheFlagsOfWhatIsRemovedAndKeepsTheRest) {
  struct Case {
    const char* what;
    bool removeBorder;
    bool removeScrollBars;
    DWORD added;
  };
  const Case cases[] = {
      {"nothing removed", false, false, 0},
      {"border removed", true, false, DOCHOSTUIFLAG_NO3DBORDER},
      {"scroll bars removed", false, true, DOCHOSTUIFLAG_SCROLL_NO},
      {"both removed", true, true, DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO},
  };
  // A flag that neither removal touches, to show that existing flags are kept and the new ones are
  // only ORed in.
  constexpr DWORD kOtherFlag = DOCHOSTUIFLAG_THEME;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWebUIController controller;
    if (c.removeBorder) controller.RemoveBorder();
    if (c.removeScrollBars) controller.RemoveScrollBars();
    BrowserWithDocument page;
    NavigationEvent event(FakeBrowser_Face(page.browser), L"https://game.example.com/");
    ASSERT_EQ(event.SendTo(controller), S_OK);

    // The same answers are expected from the handler installed on the document and from the
    // controller's own handler face.
    for (IDocHostUIHandler* handler : {page.handler(), static_cast<IDocHostUIHandler*>(&controller)}) {
      DOCHOSTUIINFO info{};
      // cbSize and dwDoubleClick get unusual preset values so any overwrite shows; with both
      // removals dwFlags must read THEME | NO3DBORDER | SCROLL_NO.
      info.cbSize = 12345;
      info.dwFlags = kOtherFlag;
      info.dwDoubleClick = DOCHOSTUIDBLCLK_SHOWCODE;
      ASSERT_EQ(handler->GetHostInfo(&info), S_OK);
      EXPECT_EQ(info.dwFlags, kOtherFlag | c.added);
      EXPECT_EQ(info.cbSize, 12345u);
      EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_SHOWCODE));
      // A null info pointer is accepted rather than refused.
      EXPECT_EQ(handler->GetHostInfo(nullptr), S_OK);
      // Handled by showing nothing.
      POINT point{10, 10};
      EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr), S_OK);
    }
  }
}

TEST(DocumentUIHandler, HandsOutTheExternalObjectOnlyToTrustedDocuments) {
  struct Case {
    const char* what;
    bool withExternal;
    const wchar_t* documentUrl;
    bool handedOut;
  };
  // Matching compares scheme, host and port together and ignores case: another scheme or port
  // fails, and a blank page or an empty address matches nothing.
  const Case cases[] = {
      {"game page", true, L"https://game.example.com/play?server=3", true},
      {"listed origin", true, L"https://cdn.example.com/frame.html", true},
      {"origin with other case", true, L"HTTPS://Game.Example.com/", true},
      {"no external object", false, L"https://game.example.com/", false},
      {"advertising frame", true, L"https://ads.example.net/banner.html", false},
      {"same host, other scheme", true, L"http://game.example.com/", false},
      {"same host, other port", true, L"https://game.example.com:8443/", false},
      {"blank page", true, L"about:blank", false},
      {"no address", true, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClientCall external;
    CWebUIController controller;
    TrustedOrigins trusted;
    // Only the origin of this address is registered, so the path and query of a game page still
    // match.
    trusted.AddOriginOf("https://game.example.com/index.html");
    trusted.AddList("https://cdn.example.com");
    controller.SetTrustedOrigins(trusted);
    if (c.withExternal) controller.SetExternal(&external);
    BrowserWithDocument page;
    NavigationEvent event(FakeBrowser_Face(page.browser), c.documentUrl);
    ASSERT_EQ(event.SendTo(controller), S_OK);
    ASSERT_NE(page.handler(), nullptr);

    // Preset to non-null so the test can see GetExternal write null when it refuses.
    IDispatch* seen = reinterpret_cast<IDispatch*>(1);
    const HRESULT result = page.handler()->GetExternal(&seen);
    if (c.handedOut) {
      EXPECT_EQ(result, S_OK);
      EXPECT_EQ(seen, &external);
      EXPECT_EQ(external.Release(), 1u);  // the reference handed out, and no other
    } else {
      EXPECT_EQ(result, E_NOTIMPL);
      EXPECT_EQ(seen, nullptr);
    }
  }
}

TEST(DocumentUIHandler, TheControllersOwnFaceNeverHandsOutTheExternalObject) {
  // It cannot tell which document asks.
  ClientCall external;
  CWebUIController controller;
  TrustedOrigins trusted;
  trusted.AddOriginOf("https://game.example.com/");
  controller.SetTrustedOrigins(trusted);
  controller.SetExternal(&external);
  IDispatch* seen = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(static_cast<IDocHostUIHandler&>(controller).GetExternal(&seen), E_NOTIMPL);
  // A refusal still clears the out pointer.
  EXPECT_EQ(seen, nullptr);
}

TEST(CWebUIController, AnswersItsTwoFacesAndNothingElse) {
  CWebUIController controller;
  // Both faces come from the same object, and the IUnknown answer is the UI handler face, which is
  // the identity every query must agree on.
  IUnknown* events = static_cast<IDispatch*>(&controller);
  IUnknown* uiHandler = static_cast<IDocHostUIHandler*>(&controller);
  struct Case {
    const char* what;
    const IID& iid;
    IUnknown* face;
  };
  const Case cases[] = {
      {"events", DIID_DWebBrowserEvents2, events},      {"dispatch", IID_IDispatch, events},
      {"UI handler", IID_IDocHostUIHandler, uiHandler}, {"unknown", IID_IUnknown, uiHandler},
      {"anything else", IID_IOleClientSite, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    void* object = reinterpret_cast<void*>(1);
    // Every query goes through the UI handler face, so this also shows that face reaches the
    // events face.
    const HRESULT result = uiHandler->QueryInterface(c.iid, &object);
    EXPECT_EQ(result, c.face != nullptr ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(object, c.face);
    // One reference added for an answer: the count is back at 0 after one release.
    if (c.face != nullptr) {
      EXPECT_EQ(c.face->Release(), 0u);
    }
  }
}

TEST(CWebUIControllerConnect, ListensToOneBrowserAtATimeAndLetsGoOfIt) {
  FakeBrowser* first = FakeBrowser_New(nullptr);
  FakeBrowser* second = FakeBrowser_New(nullptr);
  {
    // Scoped so the controller is destroyed before the checks on second that follow the block.
    CWebUIController controller;
    // Connect finds the connection point and advises, and the single reference left is the
    // controller's.
    EXPECT_EQ(controller.Connect(FakeBrowser_Face(first)), S_OK);
    EXPECT_TRUE(FakeBrowser_Log(first)->sinkConnected);
    EXPECT_EQ(FakeBrowser_Log(first)->references, 1);  // the controller's
    // Kept to check that switching browsers unadvises with the very cookie Advise handed out.
    const DWORD firstCookie = FakeBrowser_Log(first)->liveCookie;

    // Connecting elsewhere first unadvises and releases the first browser, so its count drops to
    // 0.
    EXPECT_EQ(controller.Connect(FakeBrowser_Face(second)), S_OK);
    EXPECT_EQ(FakeBrowser_Log(first)->lastUnadvisedCookie, firstCookie);
    EXPECT_FALSE(FakeBrowser_Log(first)->sinkConnected);
    EXPECT_EQ(FakeBrowser_Log(first)->references, 0);
    EXPECT_TRUE(FakeBrowser_Log(second)->sinkConnected);
  }
  // Destroying the controller disconnects it.
  EXPECT_FALSE(FakeBrowser_Log(second)->sinkConnected);
  EXPECT_EQ(FakeBrowser_Log(second)->references, 0);
  FakeBrowser_Delete(first);
  FakeBrowser_Delete(second);
}

TEST(CWebUIControllerConnect, ConnectingToNoBrowserDisconnects) {
  FakeBrowser* browser = FakeBrowser_New(nullptr);
  CWebUIController controller;
  ASSERT_EQ(controller.Connect(FakeBrowser_Face(browser)), S_OK);
  // A null browser is a plain disconnect and still answers S_OK.
  EXPECT_EQ(controller.Connect(nullptr), S_OK);
  EXPECT_FALSE(FakeBrowser_Log(browser)->sinkConnected);
  EXPECT_EQ(FakeBrowser_Log(browser)->references, 0);
  FakeBrowser_Delete(browser);
}

}  // namespace
