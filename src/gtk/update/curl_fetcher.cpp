#include "gtk/update/curl_fetcher.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>

namespace {

// How long a connection may take to open, how long a transfer may run without a byte, and
// how long a whole fetch may take (the largest program over a slow line fits).
constexpr long kConnectSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kTotalSeconds = 60 * 60;

struct Sink {
  int fd = -1;
  std::uint64_t limit = 0;
  std::uint64_t received = 0;
  bool failed = false;
};

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Returning fewer bytes than handed over makes libcurl end the transfer with an error.
std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* context) {
  Sink& sink = *static_cast<Sink*>(context);
  const std::size_t length = size * count;
  if (length > sink.limit - sink.received || !WriteAll(sink.fd, bytes, length)) {
    sink.failed = true;
    return 0;
  }
  sink.received += length;
  return length;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

bool CurlFetcher::Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) {
  if (url.empty()) return false;
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return false;
  Sink sink;
  sink.limit = maxBytes;
  sink.fd = open(localPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (sink.fd < 0) return false;

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_USERAGENT, agent_.c_str());
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // No signals from a worker thread: name lookups must not use alarm().
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTotalSeconds);
  // An announced length above the bound ends the transfer before the body; the count in
  // OnBody holds for bodies of unannounced length.
  if (maxBytes <= static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max())) {
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  }
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

  // A body shorter than its announced length ends in CURLE_PARTIAL_FILE.
  const CURLcode result = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  const bool closed = close(sink.fd) == 0;
  const bool ok = result == CURLE_OK && !sink.failed && closed && status >= 200 && status < 300;
  if (!ok) unlink(localPath.c_str());
  return ok;
}
