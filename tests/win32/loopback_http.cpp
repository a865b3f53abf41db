/*
 * Runs a small HTTP server on a loopback port the system picks, on a thread the constructor
 * starts. Run accepts one connection at a time and gives it to Answer, which reads the request
 * head, records its target, waits while a hold is on, and replies from the table that Serve fills.
 * mutex_ guards files_, requests_ and held_, which the test thread and the server thread share.
 * The destructor lifts any hold before closing the listener, so a waiting Answer can finish before
 * the join.
 */
#include "loopback_http.h"

#include <ws2tcpip.h>

LoopbackHttp::LoopbackHttp() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, and getsockname reads it back into port_.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  listen(listener_, 8);
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttp::~LoopbackHttp() {
  // Without this, an Answer waiting on a hold would never return and the join would block for
  // good.
  Release();
  // Closing the listener ends the accept that the thread waits in.
  closesocket(listener_);
  thread_.join();
  WSACleanup();
}

void LoopbackHttp::Serve(const std::string& path, Bytes bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void LoopbackHttp::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void LoopbackHttp::Release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

std::vector<std::string> LoopbackHttp::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttp::Run() {
  for (;;) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    // This fails once the destructor closes the listener, and that ends the thread.
    if (client == INVALID_SOCKET) return;
    Answer(client);
    closesocket(client);
  }
}

void LoopbackHttp::Answer(SOCKET client) {
  std::string request;
  char buffer[4096];
  // Reading stops at the blank line or after 64 KiB; a recv that fails or sees the peer close
  // drops the connection unanswered.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path HTTP/1.1"
  const std::size_t start = request.find(' ');
  // For "GET /a?b=1 HTTP/1.1", start is 3 and end is 10, so target is "/a?b=1".
  const std::size_t end = request.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return;
  const std::string target = request.substr(start + 1, end - start - 1);
  Bytes body;
  bool found = false;
  {
    std::unique_lock lock(mutex_);
    // The target is recorded before the wait, so Requests shows a held request before it is
    // answered.
    requests_.push_back(target);
    released_.wait(lock, [this] { return !held_; });
    // The query is dropped only for the lookup, so "/a?b=1" is served from "/a".
    const std::string path = target.substr(0, target.find('?'));
    if (const auto file = files_.find(path); file != files_.end()) {
      body = file->second;
      found = true;
    }
  }
  const std::string head =
      std::string(found ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nConnection: close\r\n\r\n";
  send(client, head.data(), static_cast<int>(head.size()), 0);
  std::size_t sent = 0;
  // The body goes out in chunks of at most 64 KiB, so each length fits in an int; a partial send
  // resumes at sent.
  while (sent < body.size()) {
    const int n = send(client, reinterpret_cast<const char*>(body.data()) + sent,
                       static_cast<int>(std::min<std::size_t>(body.size() - sent, 65536)), 0);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}
