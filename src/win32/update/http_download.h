#pragma once

#include <string>

// One fetch of one file over HTTP (WinINet): a plain GET that bypasses every cache and
// uses the system's proxy settings. Made, given its target, fetched once, destroyed.
class HttpDownload {
 public:
  // `url` and `localPath` are UTF-8.
  void SetTarget(const std::string& url, const std::string& localPath);

  // True when the whole body of a 2xx response has been written to the local file; a
  // second call after that returns true at once. A status outside 2xx leaves the local
  // file created and empty. A transport error, a body shorter than the length the server
  // announced, or a failure to write the file deletes the local file. A status that cannot
  // be read, or a local file that cannot be created, leaves no file.
  bool Download();

 private:
  std::wstring m_url;
  std::wstring m_localPath;
  bool m_done = false;
};
