#pragma once

#include <glib-object.h>

#include <string>

#include "core/packed/config_records.h"

// The self-update check of the Linux client, over the core's RunUpdateCheck: libcurl fetches
// into the user's cache folder, OpenSSL checks the signature, and a newer program replaces
// this one in place (see program_swap.h) and starts.

// Where update downloads go: $XDG_CACHE_HOME (or ~/.cache), then the program's base name.
std::string UpdateDownloadFolder(const std::string& programPath);

// Receives a result message (the numbers of ui_ids.h) on the main loop's thread.
using UpdateResultReceiver = void (*)(GObject* owner, unsigned message);

// Starts the check on a thread of its own with copies of the update settings, and returns at
// once; false when no thread could be started. The result goes to `receiver` on the thread
// that runs the default main context, as long as `owner` still exists (it is dropped
// otherwise); a newer signed program ends the process instead. Nothing the check throws
// leaves its thread: it ends as a failed version fetch. Call on the main thread.
bool StartUpdateWorker(const LauncherSettings& settings, GObject* owner, UpdateResultReceiver receiver);
