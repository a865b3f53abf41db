#pragma once

#include <cstdint>
#include <string>

// One fetch of one file over HTTP (WinINet): a plain GET that bypasses every cache and
// uses the system's proxy settings. Made, given its target, fetched once, destroyed.
class HttpDownload {
 public:
  // `url` and `localPath` are UTF-8.
  void SetTarget(const std::string& url, const std::string& localPath);
  // The most bytes the body may have; unbounded unless set.
  void SetLimit(std::uint64_t maxBytes) { m_maxBytes = maxBytes; }

  // True when the whole body of a 2xx response, no larger than the limit, has been written
  // to the local file; a second call after that returns true at once. Every failure leaves
  // no file of that name: a status outside 2xx, a length announced above the limit (refused
  // before any byte of the body is read), a body that grows past the limit, a transport
  // error, a body shorter than the length the server announced, a failure to write.
  bool Download();

 private:
  std::wstring m_url;
  std::wstring m_localPath;
  std::uint64_t m_maxBytes = UINT64_MAX;
  bool m_done = false;
};
