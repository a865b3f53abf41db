#pragma once

#include <string_view>

#include "core/browser/trusted_origins.h"
#include "core/packed/config_records.h"

// The origins whose documents may call the client from a window showing `pageUrl`: the
// page's own, the GS page's, and those the distribution lists in trustedOrigins.
TrustedOrigins PageScriptOrigins(std::string_view pageUrl, const LauncherSettings& settings);
