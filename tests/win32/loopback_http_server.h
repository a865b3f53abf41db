#pragma once

#include <winsock2.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for the fetch and update tests: it answers each GET by
// its path from a table, one request per connection, and can break a transfer halfway,
// send without end, or announce more than it sends.
class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    // Close the connection after this many bytes of the body, though the header announced
    // them all; npos sends the whole body.
    std::size_t breakAfter = std::string::npos;
    // Send `body` over and over without a Content-Length until the client goes (or 256 MiB
    // have gone).
    bool endless = false;
    // Announce this Content-Length, send nothing of the body and hold the connection open
    // until the client goes (or 10 s have passed).
    std::size_t announce = std::string::npos;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  // Paths without an entry get 404.
  void Set(const std::string& path, Response response);
  void Clear();
  // The paths requested so far, in order, with the User-Agent each request carried.
  std::vector<std::pair<std::string, std::string>> Requests() const;
  // The last endless or held answer: the body bytes sent, and whether the client closed the
  // connection before the server gave up. Complete once that connection is closed.
  struct Held {
    int answers = 0;  // endless or held answers so far
    std::size_t sent = 0;
    bool clientLeft = false;
  };
  Held LastHeld() const;

 private:
  void Serve();
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Response> responses_;
  std::vector<std::pair<std::string, std::string>> requests_;
  Held held_;
  std::thread thread_;
};
