#include "win32/update/http_download.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <wininet.h>

#include <cstdint>
#include <optional>

#include "core/app/program_base_name.h"
#include "win32/common/internet_handle.h"
#include "win32/common/process.h"
#include "win32/common/text.h"

namespace {

constexpr DWORD kPieceSize = 1023;

// The agent name: the program file's name without its extension.
std::wstring AgentName() {
  const std::wstring path = OwnProgramPath().value_or(L"");
  return ToWide(ProgramBaseName(ToNarrow(path, CodePage::kUtf8)), CodePage::kUtf8);
}

// The Content-Length the server announced; nullopt when there is none or it is no number.
// A length beyond 64 bits reads as the largest one, which no limit admits.
std::optional<std::uint64_t> AnnouncedLength(HINTERNET request) {
  wchar_t text[32];
  DWORD size = sizeof text;
  if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return std::nullopt;
  std::uint64_t length = 0;
  const wchar_t* digit = text;
  for (; *digit >= L'0' && *digit <= L'9'; ++digit) {
    const std::uint64_t value = static_cast<std::uint64_t>(*digit - L'0');
    length = length > (UINT64_MAX - value) / 10 ? UINT64_MAX : length * 10 + value;
  }
  if (digit == text || *digit != L'\0') return std::nullopt;
  return length;
}

bool WriteAll(HANDLE file, const char* bytes, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

}  // namespace

void HttpDownload::SetTarget(const std::string& url, const std::string& localPath) {
  m_url = ToWide(url, CodePage::kUtf8);
  m_localPath = ToWide(localPath, CodePage::kUtf8);
}

bool HttpDownload::Download() {
  if (m_done) return true;
  const auto fail = [&] {
    DeleteFileW(m_localPath.c_str());
    return false;
  };

  const InternetHandle session(InternetOpenW(AgentName().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (session.get() == nullptr || m_url.empty()) return fail();
  const InternetHandle request(
      InternetOpenUrlW(session.get(), m_url.c_str(), nullptr, 0,
                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_TRANSFER_BINARY, 1));
  if (request.get() == nullptr) return fail();

  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
    return fail();
  }
  if (status < 200 || status >= 300) return fail();
  // A body announced above the limit is refused before any of it is read; one that
  // announces nothing is counted as it comes.
  const std::optional<std::uint64_t> announced = AnnouncedLength(request.get());
  if (announced && *announced > m_maxBytes) return fail();

  const HANDLE file =
      CreateFileW(m_localPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail();

  char piece[kPieceSize + 1];
  std::uint64_t received = 0;
  bool ok = true;
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.get(), piece, kPieceSize, &read)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    received += read;
    if (received > m_maxBytes || !WriteAll(file, piece, read)) {
      ok = false;
      break;
    }
  }
  if (!CloseHandle(file)) ok = false;
  // A shorter body than announced is a broken transfer.
  if (!ok || (announced && received != *announced)) return fail();
  m_done = true;
  return true;
}
