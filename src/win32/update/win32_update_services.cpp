#include "win32/update/win32_update_services.h"

#include <algorithm>
#include <cwchar>

#include "win32/common/process.h"
#include "win32/common/text.h"
#include "win32/update/http_download.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  return ToWide(utf8, CodePage::kUtf8);
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    const bool ok = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Reads up to `limit` bytes; false on a read error.
bool ReadUpTo(HANDLE file, std::size_t limit, std::string& out) {
  out.clear();
  char piece[4096];
  while (out.size() < limit) {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min(sizeof piece, limit - out.size()));
    if (!ReadFile(file, piece, want, &read, nullptr)) return false;
    if (read == 0) break;
    out.append(piece, read);
  }
  return true;
}

class FileReader : public ByteReader {
 public:
  explicit FileReader(HANDLE file) : file_(file) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    if (!ReadFile(file_.get(), buffer.data(), want, &read, nullptr)) return std::nullopt;
    return read;
  }

 private:
  FileHandle file_;
};

// The process's environment block with `added` (name, UTF-8 value) set, sorted by name
// without regard to case as the system expects, and ended by an empty entry.
std::wstring EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& added) {
  const auto upper = [](std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
  };
  const auto nameOf = [](const std::wstring& entry) {
    // A leading "=" belongs to the name (the per-drive directories, "=C:=C:\...").
    return entry.substr(0, entry.find(L'=', 1));
  };
  std::vector<std::wstring> entries;
  std::vector<std::wstring> replaced;
  for (const auto& [name, value] : added) {
    entries.push_back(Wide(name) + L"=" + Wide(value));
    replaced.push_back(upper(Wide(name)));
  }
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
      const std::wstring text(entry);
      if (std::find(replaced.begin(), replaced.end(), upper(nameOf(text))) == replaced.end()) entries.push_back(text);
    }
    FreeEnvironmentStringsW(block);
  }
  std::sort(entries.begin(), entries.end(),
            [&](const std::wstring& a, const std::wstring& b) { return upper(nameOf(a)) < upper(nameOf(b)); });
  std::wstring out;
  for (const std::wstring& entry : entries) out += entry + L'\0';
  return out + L'\0';
}

}  // namespace

bool WinInetFetcher::Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) {
  HttpDownload download;
  download.SetTarget(url, localPath);
  download.SetLimit(maxBytes);
  return download.Download();
}

std::optional<std::string> Win32UpdateFiles::ReadHead(const std::string& path, std::size_t limit) {
  const FileHandle file(OpenForReading(path));
  std::string head;
  if (!file.valid() || !ReadUpTo(file.get(), limit, head)) return std::nullopt;
  return head;
}

std::unique_ptr<ByteReader> Win32UpdateFiles::Open(const std::string& path) {
  const HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<FileReader>(file);
}

bool Win32UpdateFiles::Write(const std::string& path, std::string_view bytes) {
  const std::wstring wide = Wide(path);
  FileHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  DWORD written = 0;
  const bool ok = bytes.size() <= MAXDWORD &&
                  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  if (file.Close() && ok) return true;
  DeleteFileW(wide.c_str());
  return false;
}

void Win32UpdateFiles::Remove(const std::string& path) {
  DeleteFileW(Wide(path).c_str());
}

std::uint32_t Win32UpdateSystem::TickCount() {
  return GetTickCount();
}

std::string Win32UpdateSystem::ProgramPath() {
  return ToNarrow(OwnProgramPath().value_or(L""), CodePage::kUtf8);
}

std::string Win32UpdateSystem::CurrentDirectory() {
  return ToNarrow(::CurrentDirectory().value_or(L""), CodePage::kUtf8);
}

std::string Win32UpdateSystem::SystemFolder() {
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return ToNarrow(system, CodePage::kUtf8);
}

bool Win32UpdateSystem::StartScript(const std::string& scriptPath,
                                    const std::vector<std::pair<std::string, std::string>>& environment) {
  // The interpreter from the system folder, never one found along the search path, run in
  // the system folder, and the script by its full path. An interpreter cannot use every
  // current directory (on a network share it falls back to the Windows folder, where a
  // bare script name is not found), and the script needs none: its paths are all full
  // ones, and it starts the new program in the old one's current directory itself. The path
  // reaches the interpreter's command line as a variable inside quotes, expanded once and
  // never read again, so no character of it ("%", "&", "^", "!") acts as syntax: /s takes
  // off the outer quotes and keeps the inner ones, /v:off keeps "!" plain, /d skips the
  // commands the registry may add to every interpreter.
  const std::string system = SystemFolder();
  if (system.empty()) return false;
  const std::wstring folder = Wide(system);
  const std::wstring interpreter = folder + L"\\cmd.exe";
  std::wstring commandLine = L"cmd.exe /d /v:off /s /c \"\"%CG_UPDATE_SCRIPT%\"\"";
  std::vector<std::pair<std::string, std::string>> variables = environment;
  variables.emplace_back("CG_UPDATE_SCRIPT", scriptPath);
  std::wstring block = EnvironmentWith(variables);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, block.data(), folder.c_str(),
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void Win32UpdateSystem::EndProcess() {
  TerminateProcess(GetCurrentProcess(), 0);
}

void Win32UpdateSystem::PostResult(unsigned message) {
  PostMessageW(window_, message, wParam_, 0);
}
