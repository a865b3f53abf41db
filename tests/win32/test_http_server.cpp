/*
 * A fixed-reply HTTP server. The constructor binds a listener on a loopback port the system picks
 * and runs Serve on a thread, which counts each accepted connection, reads its request head and
 * sends reply_ unchanged, or in silent mode keeps the socket open unanswered. Stop sets stop_,
 * closes the listener to break the blocking accept, and joins the thread; the destructor then
 * releases Winsock.
 */
#include "test_http_server.h"

#include <vector>

TestHttpServer::TestHttpServer(std::string reply, bool silent) : reply_(std::move(reply)), silent_(silent) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  // Port 0 lets the system choose a free port, read back by getsockname below.
  bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  int length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
  Stop();
  WSACleanup();
}

void TestHttpServer::Stop() {
  // exchange lets only the first call proceed, so the destructor's call after an explicit Stop
  // returns at once.
  if (stop_.exchange(true)) return;
  closesocket(listener_);
  thread_.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Content-Length follows the body size; extra header lines go before the blank line that ends the
// head.
std::string TestHttpServer::Ok(const std::string& body, const std::string& headers) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

void TestHttpServer::Serve() {
  std::vector<SOCKET> held;
  while (!stop_) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) break;
    // Counts connections, including silent ones and those whose request never arrives.
    ++requests_;
    if (silent_) {
      // Keeps the connection open without a word until the server ends.
      held.push_back(client);
      continue;
    }
    // The request's head, up to its blank line.
    std::string request;
    char chunk[1024];
    // Reads the head until its blank line or until the peer stops sending; its content is ignored,
    // as every request gets the same reply.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      request.append(chunk, static_cast<std::size_t>(got));
    }
    send(client, reply_.data(), static_cast<int>(reply_.size()), 0);
    // The half-close lets the client see the end of the reply before the socket is closed.
    shutdown(client, SD_SEND);
    closesocket(client);
  }
  for (SOCKET s : held) closesocket(s);
}
