#include "client_run.h"

#include <gtest/gtest.h>

#include "window_probe.h"

namespace {

// Long enough for a first start in a new Wine prefix.
constexpr DWORD kTimeoutMs = 20000;

struct Search {
  DWORD processId;
  HWND found;
};

// A visible dialog of the process: a message box is shown once it is fully set up.
HWND FindVisibleDialog(DWORD processId) {
  Search search{processId, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->processId || !IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

MessageBoxSeen Describe(HWND box) {
  MessageBoxSeen seen{TextOf(box), GetWindow(box, GW_OWNER) != nullptr, {}};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM param) -> BOOL {
        reinterpret_cast<MessageBoxSeen*>(param)->controls.push_back(
            {ClassOf(child), GetDlgCtrlID(child), TextOf(child)});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  return seen;
}

bool IsButton(const Control& control) {
  return _wcsicmp(control.className.c_str(), L"Button") == 0;
}

// A message box has its buttons; the launcher's windows are a picture without children
// and the control window it owns.
bool IsMessageBox(const MessageBoxSeen& seen) {
  for (const Control& control : seen.controls) {
    if (IsButton(control) && (control.id == IDOK || control.id == IDCANCEL)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::wstring> MessageBoxSeen::Texts() const {
  std::vector<std::wstring> texts;
  for (const Control& control : controls) {
    if (!IsButton(control) && !control.text.empty()) texts.push_back(control.text);
  }
  return texts;
}

std::vector<int> MessageBoxSeen::Buttons() const {
  std::vector<int> ids;
  for (const Control& control : controls) {
    if (IsButton(control)) ids.push_back(control.id);
  }
  return ids;
}

ClientRun RunClient(const ClientStart& start) {
  ClientRun run;
  std::wstring commandLine = L"\"" + start.program.wstring() + L"\"";
  const std::filesystem::path directory =
      start.currentDirectory.empty() ? start.program.parent_path() : start.currentDirectory;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(start.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                      &startup, &process)) {
    ADD_FAILURE() << "cannot start the client, error " << GetLastError();
    return run;
  }

  // Until the timeout: every 50 ms, unless the process has ended, look for its box.
  const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
  while (GetTickCount64() < deadline) {
    if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) break;
    if (HWND dialog = FindVisibleDialog(process.dwProcessId)) {
      MessageBoxSeen seen = Describe(dialog);
      if (IsMessageBox(seen)) {
        run.box = std::move(seen);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      } else {
        run.launcherShown = true;
        PostMessageW(GetAncestor(dialog, GA_ROOTOWNER), WM_CLOSE, 0, 0);
      }
      WaitForSingleObject(process.hProcess, kTimeoutMs);
      break;
    }
  }
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the client did not end";
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, kTimeoutMs);
  }
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}
