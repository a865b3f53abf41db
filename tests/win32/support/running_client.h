#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "timeout.h"

// One running copy of a program the tests start (the client, mostly): started on demand,
// watched from outside, and killed at teardown should it still run.
class RunningClient {
 public:
  RunningClient() = default;
  ~RunningClient();
  RunningClient(const RunningClient&) = delete;
  RunningClient& operator=(const RunningClient&) = delete;

  // Starts `program` with `arguments` in `currentDirectory` (empty: the program's own
  // folder); false, with the reason reported to the test, when it cannot start.
  bool Start(const std::filesystem::path& program, const std::wstring& arguments = {},
             const std::filesystem::path& currentDirectory = {});
  bool started() const { return process_ != nullptr; }
  HANDLE process() const { return process_; }

  // Whether `window` belongs to this process.
  bool Ours(HWND window) const;
  // Waits up to `timeoutMs` for the process to end.
  bool Ended(DWORD timeoutMs = kTimeoutMs) const;
  bool Running() const { return started() && !Ended(0); }
  DWORD ExitCode() const;
  // From now on the process of `window` is the one watched and ended: a program that
  // replaced this one.
  void Adopt(HWND window);
  // Kills the process if it still runs and waits for its end.
  void Kill();

 private:
  void Close();

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};
