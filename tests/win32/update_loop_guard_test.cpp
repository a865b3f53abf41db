// A replacement that fails under Wine is not downloaded and tried again at every start: the
// worker runs in a program of its own (update_host) against a loopback server, the script
// runs in the system's command interpreter, and the program file is held open so that the
// folder refuses to let it be renamed.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <tlhelp32.h>

#include <filesystem>
#include <string>

#include "core/ui_ids.h"
#include "support/loopback_http_server.h"
#include "temp_dir.h"
#include "test_signing_key.h"
#include "win32/common/text.h"

namespace {

namespace fs = std::filesystem;

fs::path BesideTests(const char* relative) {
  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  return (fs::path(self).parent_path() / relative).lexically_normal();
}

// True while a process started by `parent` runs (the script's interpreter).
bool ChildRuns(DWORD parent) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
    found = entry.th32ParentProcessID == parent;
  }
  CloseHandle(snapshot);
  return found;
}

// One start of the update host as the program `program`, with its application-data folder
// `appData`, in `current`: its exit code and process id.
struct Start {
  DWORD code = 1000;
  DWORD pid = 0;
};

Start RunHost(const fs::path& program, const fs::path& appData, const fs::path& current, const fs::path& result,
              int port, const std::string& updateKey) {
  SetEnvironmentVariableW(L"APPDATA", appData.c_str());
  std::wstring commandLine = L"\"" + program.wstring() + L"\" \"" + result.wstring() + L"\" 127.0.0.1 " +
                             std::to_wstring(port) + L" /dl/ver.txt /dl/Game.exe 1.4 \"" +
                             ToWide(updateKey, CodePage::kUtf8) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      current.c_str(), &startup, &process);
  SetEnvironmentVariableW(L"APPDATA", nullptr);
  Start run;
  if (!started) return run;
  run.pid = process.dwProcessId;
  if (WaitForSingleObject(process.hProcess, 90000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &run.code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

std::string ResultOf(const fs::path& result) {
  if (!fs::exists(result)) return "none";
  const Bytes bytes = ReadFileBytes(result);
  fs::remove(result);
  return std::string(bytes.begin(), bytes.end());
}

int Count(const LoopbackHttpServer& server, const std::string& path) {
  int count = 0;
  for (const auto& [requested, agent] : server.Requests()) count += requested == path ? 1 : 0;
  return count;
}

TEST(UpdateLoopGuard, AFolderThatRefusesTheMoveKeepsTheOldProgramAndTheVersionIsNotFetchedAgain) {
  LoopbackHttpServer server;
  TestSigningKey key;
  ASSERT_FALSE(key.updateKey().empty()) << "no P-256 keys from CNG";
  const Bytes newProgram = Concat(ReadFileBytes(BesideTests(CG_SWAP_MARKER_FROM_TESTS)), ToBytes("NEW"));
  server.Set("/dl/ver.txt", {200, "1.30\r\n"});
  server.Set("/dl/Game.exe", {200, std::string(newProgram.begin(), newProgram.end())});
  server.Set("/dl/Game.exe.sig", {200, key.Sign("1.30", newProgram)});

  TempDir root;
  const fs::path folder = root.path() / L"游戏 100%";
  const fs::path appData = root.path() / L"数据";
  const fs::path current = root.path() / L"cwd";
  for (const fs::path& f : {folder, appData, current}) fs::create_directory(f);
  const fs::path program = folder / L"Game.exe";
  fs::copy_file(BesideTests(CG_UPDATE_HOST_FROM_TESTS), program);
  const Bytes oldProgram = ReadFileBytes(program);
  const fs::path result = root.path() / L"result.txt";

  // Held open without sharing deletion: the program can be neither renamed nor replaced.
  const HANDLE lock = CreateFileW(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const Start first = RunHost(program, appData, current, result, server.port(), key.updateKey());
  EXPECT_EQ(first.code, 0u);
  EXPECT_EQ(ResultOf(result), "none");  // the swap started and the process ended
  EXPECT_TRUE(fs::exists(current / L"Launcher_update.bat"));
  // The script gives up on the swap, starts the old program and ends.
  for (int i = 0; i < 1200 && ChildRuns(first.pid); ++i) Sleep(50);
  EXPECT_FALSE(ChildRuns(first.pid));
  CloseHandle(lock);
  EXPECT_EQ(ReadFileBytes(program), oldProgram);
  EXPECT_FALSE(fs::exists(folder / L"Launcher_back_up.exe"));
  EXPECT_EQ(Count(server, "/dl/Game.exe"), 1);

  // Every later start finds the same version and fetches nothing more; nothing ends.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const Start again = RunHost(program, appData, current, result, server.port(), key.updateKey());
    EXPECT_EQ(again.code, 0u);
    EXPECT_EQ(ResultOf(result), std::to_string(kUpdateNotNewerMessage));
    EXPECT_EQ(Count(server, "/dl/ver.txt"), start + 2);
    EXPECT_EQ(Count(server, "/dl/Game.exe"), 1);
    EXPECT_EQ(ReadFileBytes(program), oldProgram);
  }

  // A newer version is tried again.
  server.Set("/dl/ver.txt", {200, "1.31\r\n"});
  const Start newer = RunHost(program, appData, current, result, server.port(), key.updateKey());
  EXPECT_EQ(newer.code, 0u);
  EXPECT_EQ(ResultOf(result), std::to_string(kUpdateSignatureRejectedMessage));
  EXPECT_EQ(Count(server, "/dl/Game.exe"), 2);
}

}  // namespace
