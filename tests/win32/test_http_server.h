#pragma once

#include <winsock2.h>
// After winsock2.h, which it builds on.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

// A small HTTP server on 127.0.0.1 for the tests' own requests: it answers every request
// with `reply` (a whole response, status line and headers included), or, when `silent`,
// accepts connections and never answers.
class TestHttpServer {
 public:
  explicit TestHttpServer(std::string reply, bool silent = false);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Stops accepting and closes every connection, also those held open without an answer.
  void Stop();

  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path) const;
  int requests() const { return requests_; }

  // A reply with status 200, `headers` (each ending in CRLF) and `body`.
  static std::string Ok(const std::string& body, const std::string& headers = {});

 private:
  void Serve();

  std::string reply_;
  bool silent_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};
