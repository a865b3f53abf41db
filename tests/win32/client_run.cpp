#include "client_run.h"

#include <gtest/gtest.h>

#include "support/running_client.h"

namespace {

struct Search {
  const RunningClient* client;
  HWND found;
};

// A visible dialog of the process: a message box is shown once it is fully set up.
HWND FindVisibleDialog(const RunningClient& client) {
  Search search{&client, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (!s->client->Ours(window) || !IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

ClientRun RunClient(const ClientStart& start) {
  ClientRun run;
  RunningClient client;
  if (!client.Start(start.program, {}, start.currentDirectory)) return run;

  // Until the timeout: every 50 ms, unless the process has ended, look for its box.
  const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
  while (GetTickCount64() < deadline) {
    if (client.Ended(50)) break;
    if (HWND dialog = FindVisibleDialog(client)) {
      MessageBoxSeen seen = ReadMessageBox(dialog);
      if (seen.IsMessageBox()) {
        run.box = std::move(seen);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      } else {
        run.launcherShown = true;
        PostMessageW(GetAncestor(dialog, GA_ROOTOWNER), WM_CLOSE, 0, 0);
      }
      client.Ended();
      break;
    }
  }
  if (!client.Ended(0)) {
    ADD_FAILURE() << "the client did not end";
    client.Kill();
  }
  run.exitCode = client.ExitCode();
  return run;
}
