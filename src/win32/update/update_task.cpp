#include "win32/update/update_task.h"

#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "win32/common/text.h"
#include "win32/update/bcrypt_signature_check.h"
#include "win32/update/win32_update_services.h"

namespace {

std::string AppDataFolder() {
  wchar_t expanded[MAX_PATH * 4];
  const DWORD length = ExpandEnvironmentStringsW(L"%appdata%", expanded, static_cast<DWORD>(std::size(expanded)));
  if (length == 0 || length > std::size(expanded)) return {};
  return ToNarrow(expanded, CodePage::kUtf8);
}

DWORD WINAPI WorkerThread(void* task) {
  return UpdateWorker(*static_cast<const UpdateTask*>(task));
}

}  // namespace

UpdateTask::UpdateTask(HWND notifyWindow, const LauncherSettings& settings)
    : versionUrl(FieldText(settings.versionUrl)),
      exeUrl(FieldText(settings.exeUrl)),
      server(FieldText(settings.server)),
      version(FieldText(settings.version)),
      port(settings.port),
      updateKey(FieldText(settings.updateKey)),
      m_appDataDir(AppDataFolder()),
      m_notifyWnd(notifyWindow) {}

UpdateRequest UpdateTask::Request() const {
  return {versionUrl, exeUrl, server, version, port, m_appDataDir, updateKey};
}

const UpdateTask* StartUpdateWorker(const UpdateTask& task) {
  // Never deleted: the worker may still run, or its message wait in a queue, at any time
  // until the process ends.
  const UpdateTask* copy = new UpdateTask(task);
  const HANDLE thread = CreateThread(nullptr, 0, WorkerThread, const_cast<UpdateTask*>(copy), 0, nullptr);
  if (thread == nullptr) {
    delete copy;
    return nullptr;
  }
  CloseHandle(thread);
  return copy;
}

DWORD UpdateWorker(const UpdateTask& task) {
  // The check catches what is thrown inside it; what is thrown before it starts (copying the
  // task) fails the first step. An exception leaving the thread would end the program.
  try {
    WinInetFetcher fetcher;
    Win32UpdateFiles files;
    Win32UpdateSystem system(task.m_notifyWnd, reinterpret_cast<WPARAM>(&task));
    BcryptSignatureCheck signatures;
    RunUpdateCheck(task.Request(), {fetcher, files, system, signatures});
  } catch (...) {
    PostMessageW(task.m_notifyWnd, kUpdateVersionFetchFailedMessage, reinterpret_cast<WPARAM>(&task), 0);
  }
  return 0;
}
