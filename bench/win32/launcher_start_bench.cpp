// How long the client takes from process start to its launcher on screen, against the
// floor: a minimal program of our own showing a layered window of the same picture.
// Both run alternately; each time is from CreateProcess until a visible layered window of
// the new process exists. Prints the medians and their ratio.
//
//   launcher_start_bench CLIENT_EXE SAMPLE_CONFIG_DIR BASELINE_EXE [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cgpack/zip_writer.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

bool WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

// The client with the sample distribution appended, the desktop shortcut switched off.
bool PackSample(const std::filesystem::path& client, const std::filesystem::path& config,
                const std::filesystem::path& out) {
  ZipWriter zip;
  for (const auto& entry : std::filesystem::directory_iterator(config)) {
    const std::string name = entry.path().filename().string();
    std::vector<std::uint8_t> bytes = ReadAll(entry.path());
    if (name == "cg.txt") {
      std::string text(bytes.begin(), bytes.end());
      const std::size_t at = text.find("\nBoLihk=1");
      if (at != std::string::npos) text[at + 8] = '0';
      bytes.assign(text.begin(), text.end());
    }
    zip.Add("config/" + name, bytes);
  }
  const auto archive = zip.Finish();
  if (!archive) return false;
  std::vector<std::uint8_t> program = ReadAll(client);
  program.insert(program.end(), archive->begin(), archive->end());
  return WriteAll(out, program);
}

struct Search {
  DWORD processId;
  bool found;
};

bool LayeredWindowShown(DWORD processId) {
  Search search{processId, false};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->processId && IsWindowVisible(window) &&
            (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 && GetWindow(window, GW_OWNER) == nullptr) {
          s->found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Milliseconds from process creation to its layered window on screen; negative on failure.
double TimeToWindow(std::wstring commandLine, const std::filesystem::path& directory) {
  LARGE_INTEGER frequency{}, start{}, now{};
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                      &process)) {
    return -1;
  }
  double elapsed = -1;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (GetTickCount64() < deadline) {
    if (LayeredWindowShown(process.dwProcessId)) {
      QueryPerformanceCounter(&now);
      elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: launcher_start_bench CLIENT_EXE SAMPLE_CONFIG_DIR BASELINE_EXE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 4 ? std::max(1, _wtoi(argv[4])) : 15;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path dir = std::filesystem::path(temp) / L"cg-launcher-bench";
  std::filesystem::create_directories(dir);
  // The programs run in the scratch folder: relative paths would not hold there.
  const std::filesystem::path program = std::filesystem::absolute(argv[1]);
  const std::filesystem::path config = std::filesystem::absolute(argv[2]);
  const std::filesystem::path baseline = std::filesystem::absolute(argv[3]);
  const std::filesystem::path client = dir / L"gameclient.exe";
  if (!PackSample(program, config, client)) {
    std::fprintf(stderr, "cannot pack the sample distribution\n");
    return 1;
  }
  const std::wstring picture = (config / L"main1.png").wstring();
  const std::wstring clientLine = L"\"" + client.wstring() + L"\"";
  const std::wstring baselineLine = L"\"" + baseline.wstring() + L"\" \"" + picture + L"\"";

  // One start of each first: the system's own caches warm up for both.
  TimeToWindow(clientLine, dir);
  TimeToWindow(baselineLine, dir);
  std::vector<double> clientTimes, baselineTimes;
  for (int i = 0; i < runs; ++i) {
    const double c = TimeToWindow(clientLine, dir);
    const double b = TimeToWindow(baselineLine, dir);
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "the %s did not show its window\n", c < 0 ? "client" : "baseline");
      return 1;
    }
    clientTimes.push_back(c);
    baselineTimes.push_back(b);
  }
  const double client_ms = Median(clientTimes);
  const double baseline_ms = Median(baselineTimes);
  std::printf("launcher start under Wine, median of %d runs: client %.1f ms, layered-window baseline %.1f ms\n", runs,
              client_ms, baseline_ms);
  std::printf("ratio client / baseline: %.2f\n", client_ms / baseline_ms);
  std::filesystem::remove_all(dir);
  return 0;
}
