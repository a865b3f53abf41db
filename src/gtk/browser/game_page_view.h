#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "core/browser/page_call_router.h"
#include "core/launcher/geometry.h"
#include "core/packed/config_records.h"
#include "gtk/browser/web_browser_ex.h"

// A view for one of the game's pages (the game window's and the GS window's), put at
// `area` of `layout`. Page script reaches the client only from the game's own site, the
// GS page's and the origins the distribution names, and its calls go to `router`; each
// page is darkened once it has loaded.
std::unique_ptr<CWebBrowserEx> CreateGamePageView(GtkWidget* layout, const Rect& area, const std::string& gameUrl,
                                                  const LauncherSettings& settings, ScriptCallTargets& router);
