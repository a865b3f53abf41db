#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/packed/config_records.h"
#include "core/update/update_worker.h"

// What the launcher hands to the update worker: copies of the update settings, the
// user's application-data folder, and the window that receives the result message.
// Texts are UTF-8.
struct UpdateTask {
  // Copies the settings and expands "%appdata%" now, on the caller's thread.
  UpdateTask(HWND notifyWindow, const LauncherSettings& settings);

  UpdateRequest Request() const;

  std::string versionUrl;
  std::string exeUrl;
  std::string server;
  std::string version;
  std::int32_t port = 80;
  std::string updateKey;
  std::string m_appDataDir;
  HWND m_notifyWnd = nullptr;
};

// Starts the worker thread, at normal priority, on a copy of `task` that lives until the
// process ends (the copy is the wParam of the result message, lParam is 0), and returns
// that copy at once without waiting; null when no thread could be started.
//
// The worker posts one of the messages kUpdate...Message of ui_ids.h to the task's window,
// or, when a newer signed program has been fetched, starts the replacement script and ends
// the whole process.
const UpdateTask* StartUpdateWorker(const UpdateTask& task);

// The worker's whole run, on the calling thread; always 0.
DWORD UpdateWorker(const UpdateTask& task);
