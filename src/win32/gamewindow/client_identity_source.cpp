#include "win32/gamewindow/client_identity_source.h"

#include <winsock2.h>
// After winsock2.h, which it builds on.
#include <iphlpapi.h>
#include <windows.h>
#include <wininet.h>

#include <iterator>
#include <vector>

#include "core/gamewindow/ip_echo_reply.h"
#include "win32/common/internet_handle.h"
#include "win32/common/text.h"

namespace {

void BoundTimes(HINTERNET handle) {
  DWORD timeout = kIpEchoTimeoutMs;
  DWORD retries = 1;
  InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
  InternetSetOptionW(handle, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionW(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionW(handle, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
}

}  // namespace

std::optional<AdapterAddress> FirstAdapterAddress() {
  ULONG size = 0;
  if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return std::nullopt;
  std::vector<unsigned char> buffer(size, 0);
  auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
  if (GetAdaptersInfo(adapters, &size) != ERROR_SUCCESS) return std::nullopt;
  AdapterAddress address{};
  for (std::size_t i = 0; i < address.size(); ++i) address[i] = adapters->Address[i];
  return address;
}

std::optional<std::string> FetchPublicAddress(const std::string& url) {
  if (url.empty()) return std::nullopt;
  std::wstring wideUrl = ToWide(url, CodePage::kUtf8);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  wchar_t host[256] = {};
  wchar_t path[2048] = {};
  parts.lpszHostName = host;
  parts.dwHostNameLength = static_cast<DWORD>(std::size(host));
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = static_cast<DWORD>(std::size(path));
  // The query stays part of the path.
  if (!InternetCrackUrlW(wideUrl.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;

  InternetHandle session(InternetOpenW(L"Mozilla/4.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (session.get() == nullptr) return std::nullopt;
  BoundTimes(session.get());
  InternetHandle connection(
      InternetConnectW(session.get(), host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (connection.get() == nullptr) return std::nullopt;
  BoundTimes(connection.get());
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  InternetHandle request(
      HttpOpenRequestW(connection.get(), L"GET", path[0] != 0 ? path : L"/", nullptr, nullptr, nullptr, flags, 0));
  if (request.get() == nullptr) return std::nullopt;
  // Set on the request itself before it is sent: the request handle is where every
  // version of WinINet looks for them.
  BoundTimes(request.get());
  if (!HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) return std::nullopt;

  // Each read is bounded by the receive timeout; a server that trickles its reply is cut
  // off once the whole request has taken twice the bound.
  const ULONGLONG deadline = GetTickCount64() + kIpEchoTotalMs;
  std::string reply;
  char chunk[4096];
  DWORD read = 0;
  while (reply.size() < kIpEchoReplyLimit && InternetReadFile(request.get(), chunk, sizeof chunk, &read) && read > 0) {
    reply.append(chunk, read);
    // The first line with both brackets decides; later lines need not arrive.
    const std::size_t lineEnd = reply.rfind('\n');
    if (lineEnd != std::string::npos && FindEchoedAddress(std::string_view(reply).substr(0, lineEnd + 1))) break;
    if (GetTickCount64() >= deadline) break;
  }
  return FindEchoedAddress(reply);
}
