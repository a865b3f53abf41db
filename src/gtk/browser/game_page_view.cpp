/*
 * Builds a browser view for a game page and places it in the layout at the given area. Its script
 * origins come from the game address and the settings, its load-finished handler darkens the page,
 * and its page calls go to the router.
 */
#include "gtk/browser/game_page_view.h"

#include "core/browser/page_script_origins.h"

std::unique_ptr<CWebBrowserEx> CreateGamePageView(GtkWidget* layout, const Rect& area, const std::string& gameUrl,
                                                  const LauncherSettings& settings, ScriptCallTargets& router) {
  auto browser = std::make_unique<CWebBrowserEx>();
  CWebBrowserEx::Options options;
  options.scriptOrigins = PageScriptOrigins(gameUrl, settings);
  GtkWidget* view = browser->Create(options);
  gtk_widget_set_size_request(view, area.Width(), area.Height());
  gtk_layout_put(GTK_LAYOUT(layout), view, area.left, area.top);
  CWebBrowserEx* page = browser.get();
  page->SetLoadFinishedHandler([page] { page->ApplyDarkPageStyle(); });
  // The router is captured by reference, so it must outlive the view.
  page->SetPageCallHandler([&router](const PageCall& call) { RoutePageCall(call.method, call.args, router); });
  return browser;
}
