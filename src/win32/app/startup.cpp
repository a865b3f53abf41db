#include "app/startup.h"

#include <windows.h>

#include "app/text.h"
#include "packed/startup_messages.h"

std::optional<std::wstring> OwnProgramPath() {
  // Long enough for any path the system can give; a full buffer means it was cut.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  return path;
}

void ShowStartupFailure(const char* message) {
  // ToWideText shares one buffer between calls: keep the caption before converting the message.
  const wchar_t* wideCaption = ToWideText(kStartupFailureCaption, true);
  const std::wstring caption = wideCaption != nullptr ? wideCaption : L"";
  const wchar_t* text = ToWideText(message, true);
  MessageBoxW(nullptr, text != nullptr ? text : L"", caption.c_str(), MB_OK);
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
