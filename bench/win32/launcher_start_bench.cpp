// How long the client takes from process start to its launcher on screen, against the
// floor: a minimal program of our own showing a layered window of the same picture.
// Both run alternately; each time is from CreateProcess until a visible layered window of
// the new process exists. Prints the medians and their ratio.
//
// With --trace, a few more starts of each follow, each writing the trace of its start
// (the environment variable CG_START_TRACE), and the median time of each traced step
// since CreateProcess is printed: where the start's time goes. The timed runs above are
// never traced.
//
//   launcher_start_bench CLIENT_EXE SAMPLE_CONFIG_DIR BASELINE_EXE [RUNS] [--trace]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/cgpack/zip_writer.h"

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

struct Start {
  double milliseconds = -1;  // to the window on screen; negative on failure
  LONGLONG createdAt = 0;    // the performance counter just before CreateProcess
};

double Milliseconds(LONGLONG ticks) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// One start, from process creation to its layered window on screen.
Start TimeToWindow(std::wstring commandLine, const std::filesystem::path& directory) {
  LARGE_INTEGER start{}, now{};
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&start);
  Start result;
  result.createdAt = start.QuadPart;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                      &process)) {
    return result;
  }
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (GetTickCount64() < deadline) {
    if (LayeredWindowShown(process.dwProcessId)) {
      QueryPerformanceCounter(&now);
      result.milliseconds = Milliseconds(now.QuadPart - start.QuadPart);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Traced starts of one program: for each step of its trace, in the order of the first
// start, the median milliseconds since CreateProcess. The window's appearance as the
// benchmark sees it comes last.
void PrintTrace(const char* name, const std::wstring& commandLine, const std::filesystem::path& dir, int runs) {
  const std::filesystem::path trace = dir / L"start-trace.txt";
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> times;
  SetEnvironmentVariableW(L"CG_START_TRACE", trace.c_str());
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove(trace);
    const Start start = TimeToWindow(commandLine, dir);
    if (start.milliseconds < 0) continue;
    std::ifstream lines(trace);
    std::string line;
    std::map<std::string, bool> seen;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      long long counter = 0;
      std::string step;
      if (!(fields >> counter) || !std::getline(fields >> std::ws, step)) continue;
      if (seen[step]) continue;  // the first time a step is passed
      seen[step] = true;
      if (times.find(step) == times.end()) order.push_back(step);
      times[step].push_back(Milliseconds(counter - start.createdAt));
    }
    const std::string shown = "(benchmark) layered window seen";
    if (times.find(shown) == times.end()) order.push_back(shown);
    times[shown].push_back(start.milliseconds);
  }
  SetEnvironmentVariableW(L"CG_START_TRACE", nullptr);
  std::printf("start trace of the %s, median of %d traced starts, ms since CreateProcess:\n", name, runs);
  for (const std::string& step : order) {
    std::printf("  %8.1f  %s  (%zu starts)\n", Median(times[step]), step.c_str(), times[step].size());
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  bool traced = false;
  std::vector<std::wstring> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--trace") {
      traced = true;
    } else {
      positional.emplace_back(argv[i]);
    }
  }
  if (positional.size() < 3) {
    std::fprintf(stderr, "usage: launcher_start_bench CLIENT_EXE SAMPLE_CONFIG_DIR BASELINE_EXE [RUNS] [--trace]\n");
    return 2;
  }
  const int runs = positional.size() > 3 ? std::max(1, _wtoi(positional[3].c_str())) : 11;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path dir = std::filesystem::path(temp) / L"cg-launcher-bench";
  std::filesystem::create_directories(dir);
  // The programs run in the scratch folder: relative paths would not hold there.
  const std::filesystem::path program = std::filesystem::absolute(positional[0]);
  const std::filesystem::path config = std::filesystem::absolute(positional[1]);
  const std::filesystem::path baseline = std::filesystem::absolute(positional[2]);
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
    const double c = TimeToWindow(clientLine, dir).milliseconds;
    const double b = TimeToWindow(baselineLine, dir).milliseconds;
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "the %s did not show its window\n", c < 0 ? "client" : "baseline");
      return 1;
    }
    clientTimes.push_back(c);
    baselineTimes.push_back(b);
  }
  const double client_ms = Median(clientTimes);
  const double baseline_ms = Median(baselineTimes);
  std::printf(
      "launcher start under Wine, median of %d alternating runs: client %.1f ms, layered-window baseline %.1f ms\n",
      runs, client_ms, baseline_ms);
  std::printf("ratio client / baseline: %.2f\n", client_ms / baseline_ms);
  if (traced) {
    PrintTrace("client", clientLine, dir, std::min(runs, 5));
    PrintTrace("baseline", baselineLine, dir, std::min(runs, 5));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
