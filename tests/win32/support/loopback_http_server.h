#pragma once

#include <winsock2.h>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../common/bytes.h"

// A small HTTP server on 127.0.0.1 for the tests: it answers each request from a table of
// paths, one request per connection, on its own thread until it stops. An answer can break
// the transfer halfway, send without end, or announce more than it sends; the server can
// hold its answers until released, or stay silent altogether.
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
    std::string contentType = "application/octet-stream";
    // Further header lines, each ending in CRLF.
    std::string headers = {};
  };

  // kSilent accepts connections and never reads or answers them until the server stops.
  enum Mode { kAnswer, kSilent };

  explicit LoopbackHttpServer(Mode mode = kAnswer);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;

  // A request is answered by the entry of its whole target, else by that of its path
  // without the query; without either it gets 404.
  void Set(const std::string& path, Response response);
  // Serves `bytes` at `path` with status 200.
  void Serve(const std::string& path, const Bytes& bytes);
  // Forgets the table and the requests seen.
  void Clear();

  // From Hold until Release, requests are taken and recorded but not answered: a test lets
  // a client run up to its first request and sees what it does before any answer.
  void Hold();
  void Release();
  // Stops accepting and closes every connection, also those held open without an answer.
  void Stop();

  // The request targets seen so far, in order (path and query as sent), with the
  // User-Agent each request carried.
  std::vector<std::pair<std::string, std::string>> Requests() const;
  // Whether `target` was asked for.
  bool Requested(const std::string& target) const;
  // The connections accepted so far, also those never answered.
  int Connections() const;

  // The last endless or held answer: the body bytes sent, and whether the client closed the
  // connection before the server gave up. Complete once that connection is closed.
  struct Held {
    int answers = 0;  // endless or held answers so far
    std::size_t sent = 0;
    bool clientLeft = false;
  };
  Held LastHeld() const;

 private:
  void Run();
  void Answer(SOCKET client);
  void SendHeld(SOCKET client, const Response& response);

  const Mode mode_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Response> responses_;
  std::vector<std::pair<std::string, std::string>> requests_;
  int connections_ = 0;
  Held held_;
  bool holding_ = false;
  bool stopped_ = false;
  std::condition_variable released_;
  std::thread thread_;
};
