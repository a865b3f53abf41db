/*
 * Hands only links accepted by IsOpenableLink to the desktop's default handler, ignoring failure.
 */
#include "gtk/browser/link_opener.h"

#include <gio/gio.h>

#include "core/launcher/link_text.h"

void OpenLinkWithDesktop(const std::string& url) {
  if (!IsOpenableLink(url)) return;
  g_app_info_launch_default_for_uri(url.c_str(), nullptr, nullptr);
}
