#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/browser/trusted_origins.h"
#include "core/gamewindow/script_call.h"

// A call page script made on window.external: the method's name and its arguments, in
// the order the script wrote them.
struct PageCall {
  std::string method;
  std::vector<ScriptValue> args;
};

// A page area: a WebKit view set up the way every window of the client shows pages (no
// context menu, no script dialogs, no scroll bars, no downloads: each one a page starts is
// cancelled before anything is written), optionally with window.external for documents of
// trusted origins, and optionally reporting its navigations, the links the player clicks
// in its top-level document among them, for addresses the engine itself would refuse to
// navigate to.
class CWebBrowserEx {
 public:
  struct Options {
    // window.external is given to top-level documents of these origins; none: no object.
    std::optional<TrustedOrigins> scriptOrigins;
    // Report navigations through the navigation handler. Known to be the top-level
    // document's: links the player clicks in it (their raw href), and each load of it once
    // its answer or its failure is there. Every other navigation is reported before it
    // happens as not known to be the top-level document's: the engine does not tell a
    // frame's navigation from the top-level document's at that point.
    bool reportNavigations = false;
    // Shown until the first page paints.
    GdkRGBA background{0, 0, 0, 1};
  };
  // Answers whether the navigation to the address is to be dropped. `topDocument`: known
  // to be the top-level document's.
  using NavigationHandler = std::function<bool(const std::string& url, bool topDocument)>;
  using LoadFinishedHandler = std::function<void()>;
  using PageCallHandler = std::function<void(const PageCall& call)>;

  CWebBrowserEx() = default;
  ~CWebBrowserEx();
  CWebBrowserEx(const CWebBrowserEx&) = delete;
  CWebBrowserEx& operator=(const CWebBrowserEx&) = delete;

  // Makes the view; the caller puts it in a container, which then owns the widget.
  GtkWidget* Create(const Options& options);
  GtkWidget* widget() const { return GTK_WIDGET(view_); }

  void Navigate(const std::string& url);
  // Calls the page's global function `name` with string arguments, passed as data. A page
  // without that function misses the call silently.
  void CallScriptFunction(const std::string& name, const std::vector<std::string>& args);
  // The top-level document's body black, without scroll bars and border.
  void ApplyDarkPageStyle();

  void SetNavigationHandler(NavigationHandler handler) { onNavigation_ = std::move(handler); }
  void SetLoadFinishedHandler(LoadFinishedHandler handler) { onLoadFinished_ = std::move(handler); }
  void SetPageCallHandler(PageCallHandler handler) { onPageCall_ = std::move(handler); }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, CWebBrowserEx*);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent, CWebBrowserEx*);
  static void OnExternalMessage(WebKitUserContentManager*, WebKitJavascriptResult*, CWebBrowserEx*);
  static void OnLinkMessage(WebKitUserContentManager*, WebKitJavascriptResult*, CWebBrowserEx*);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, CWebBrowserEx*);
  static void OnDownloadStarted(WebKitWebContext*, WebKitDownload*, CWebBrowserEx*);

  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  // The context is shared by every view; this one's handlers leave it with the view.
  WebKitWebContext* context_ = nullptr;
  // Marks the messages of the link report script.
  std::string linkToken_;
  std::optional<TrustedOrigins> scriptOrigins_;
  std::string token_;
  NavigationHandler onNavigation_;
  LoadFinishedHandler onLoadFinished_;
  PageCallHandler onPageCall_;
};
