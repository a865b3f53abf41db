#pragma once

#include <winsock2.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

// A small HTTP/1.0 server on 127.0.0.1 for tests: it answers GET requests for the paths
// it was given with their bytes and every other path with 404, and keeps the paths asked
// for. It runs on its own thread until the object goes.
class LoopbackHttp {
 public:
  LoopbackHttp();
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  // Serves `bytes` at `path` (from now on; replaces what it served there).
  void Serve(const std::string& path, Bytes bytes);
  // From Hold until Release, requests are taken and recorded but not answered: a test lets
  // a client run up to its first request and sees what it does before any answer.
  void Hold();
  void Release();
  int port() const { return port_; }
  // The request targets seen so far, in order (path and query as sent).
  std::vector<std::string> Requests() const;

 private:
  void Run();
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Bytes> files_;
  std::vector<std::string> requests_;
  bool held_ = false;
  std::condition_variable released_;
};
