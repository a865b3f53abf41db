#include "win32/common/process.h"

#include <windows.h>

#include "core/packed/startup_messages.h"
#include "win32/common/message_box.h"

std::optional<std::wstring> OwnProgramPath() {
  // Long enough for any path the system can give; a full buffer means it was cut.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  return path;
}

std::optional<std::wstring> CurrentDirectory() {
  // The first call gives the length with the terminator; the directory may change between
  // the calls, which shows as a result that does not fit.
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring directory(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, directory.data());
  if (length == 0 || length >= size) return std::nullopt;
  directory.resize(length);
  return directory;
}

void ShowStartupFailure(const char* message) {
  ShowMessageBox(nullptr, message, kStartupFailureCaption, MB_OK);
}

bool LoadConfigurationFromProgramFile(const wchar_t* path, MappedFile& programFile, LauncherConfig& config) {
  switch (programFile.Open(path)) {
    case MappedFile::Status::kMapped: return LoadPackedConfiguration(config, programFile.bytes());
    case MappedFile::Status::kCannotCreateMapping: config.ReportFailure(kMsgCreateMapFile); return false;
    case MappedFile::Status::kCannotOpen:
    case MappedFile::Status::kCannotMapView: return false;
  }
  return false;
}
