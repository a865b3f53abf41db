#pragma once

#include <windows.h>

#include "core/update/update_worker.h"

// The update check's platform parts on Windows. Paths are UTF-8 and go to the system as
// UTF-16, so every path the system can hold works.

class WinInetFetcher : public UpdateFetcher {
 public:
  bool Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) override;
};

class Win32UpdateFiles : public UpdateFiles {
 public:
  std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) override;
  std::unique_ptr<ByteReader> Open(const std::string& path) override;
  bool Write(const std::string& path, std::string_view bytes) override;
  void Remove(const std::string& path) override;
};

class Win32UpdateSystem : public UpdateSystem {
 public:
  // Results go to `window` as posted messages with `wParam` and an lParam of 0.
  Win32UpdateSystem(HWND window, WPARAM wParam) : window_(window), wParam_(wParam) {}

  std::uint32_t TickCount() override;
  std::string ProgramPath() override;
  std::string CurrentDirectory() override;
  std::string SystemFolder() override;
  bool StartScript(const std::string& scriptPath,
                   const std::vector<std::pair<std::string, std::string>>& environment) override;
  void EndProcess() override;
  void PostResult(unsigned message) override;

 private:
  HWND window_;
  WPARAM wParam_;
};
