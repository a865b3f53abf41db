/*
 * Tracks one child process for the tests through its handle and id: Start launches it, Ended,
 * ExitCode and Ours watch it, Adopt switches to another process found through its window, and Kill
 * and Close end and release it. Start and the destructor first kill and close any earlier process,
 * so one object never holds two handles.
 */
#include "running_client.h"

#include <gtest/gtest.h>

RunningClient::~RunningClient() {
  Kill();
  Close();
}

bool RunningClient::Start(const std::filesystem::path& program, const std::wstring& arguments,
                          const std::filesystem::path& currentDirectory) {
  Kill();
  Close();
  // The program path is quoted so a path with spaces stays one argument at the head of the command
  // line.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  const std::filesystem::path directory = currentDirectory.empty() ? program.parent_path() : currentDirectory;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                      &startup, &started)) {
    ADD_FAILURE() << "cannot start " << program.string() << ", error " << GetLastError();
    return false;
  }
  // The thread handle is not needed and is closed at once; the process handle is kept until Close.
  CloseHandle(started.hThread);
  process_ = started.hProcess;
  id_ = started.dwProcessId;
  return true;
}

bool RunningClient::Ours(HWND window) const {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return started() && owner == id_;
}

bool RunningClient::Ended(DWORD timeoutMs) const {
  return started() && WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

DWORD RunningClient::ExitCode() const {
  // STILL_ACTIVE is also what a running process reports, so a never-started client reads as still
  // running.
  DWORD code = STILL_ACTIVE;
  if (started()) GetExitCodeProcess(process_, &code);
  return code;
}

void RunningClient::Adopt(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  Close();
  // Asks only for the rights Kill, Ended and ExitCode use. If the window lookup or OpenProcess
  // fails, id_ becomes 0 and started() is false.
  process_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  id_ = process_ != nullptr ? id : 0;
}

void RunningClient::Kill() {
  if (!started() || Ended(0)) return;
  TerminateProcess(process_, 1);
  // Waits up to kTimeoutMs so the process is gone before its handle is closed or a new one
  // started.
  WaitForSingleObject(process_, kTimeoutMs);
}

void RunningClient::Close() {
  if (process_ != nullptr) CloseHandle(process_);
  process_ = nullptr;
  id_ = 0;
}
