/*
 * Builds the trusted set in a fixed order: the page's origin, then gsurl's, then each item of
 * trustedOrigins. TrustedOrigins drops repeats and addresses that have no origin.
 */
#include "core/browser/page_script_origins.h"

#include "core/packed/field_text.h"

TrustedOrigins PageScriptOrigins(std::string_view pageUrl, const LauncherSettings& settings) {
  TrustedOrigins origins;
  origins.AddOriginOf(pageUrl);
  origins.AddOriginOf(FieldText(settings.gsurl));
  origins.AddList(FieldText(settings.trustedOrigins));
  return origins;
}
