// Starts the update worker the way the launcher's control window does, waits for the
// result message and writes it to a file. When the worker installs an update, the process
// ends before that, without a result.
//
// update_host RESULT_FILE SERVER PORT VERSION_URL EXE_URL VERSION UPDATE_KEY

#include <windows.h>

#include <cstdio>
#include <string>

#include "core/packed/config_records.h"
#include "core/packed/config_schema.h"
#include "win32/common/text.h"
#include "win32/update/update_task.h"

namespace {

template <std::size_t N>
void Put(char (&field)[N], const wchar_t* value) {
  CopyCut(field, N, ToNarrow(value, CodePage::kUtf8).c_str());
}

void WriteResult(const wchar_t* path, const std::string& text) {
  const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 8) return 2;
  LauncherSettings settings;
  Put(settings.server, argv[2]);
  settings.port = _wtoi(argv[3]);
  Put(settings.versionUrl, argv[4]);
  Put(settings.exeUrl, argv[5]);
  Put(settings.version, argv[6]);
  Put(settings.updateKey, argv[7]);

  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const UpdateTask task(window, settings);
  const UpdateTask* started = StartUpdateWorker(task);
  if (started == nullptr) return 3;
  SetTimer(window, 1, 60000, nullptr);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == window && message.message == WM_TIMER) {
      WriteResult(argv[1], "timeout");
      return 1;
    }
    if (message.hwnd == window && message.wParam == reinterpret_cast<WPARAM>(started) && message.lParam == 0) {
      WriteResult(argv[1], std::to_string(message.message));
      return 0;
    }
    DispatchMessageW(&message);
  }
  return 4;
}
