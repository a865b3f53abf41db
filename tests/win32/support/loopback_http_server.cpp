#include "loopback_http_server.h"

#include <gtest/gtest.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>

namespace {

// Loops because send may take fewer bytes than asked; each call is capped at 64 KiB so the count
// fits send's int. False on an error or closed peer, with the rest unsent.
bool SendAll(SOCKET socket, const char* data, std::size_t size) {
  while (size > 0) {
    const int sent = send(socket, data, static_cast<int>(std::min<std::size_t>(size, 65536)), 0);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Matches the name on a lowercased copy but cuts the value from the original, which has the same
// offsets. Requiring the leading CRLF keeps the request line from matching; the 3 skipped
// characters are CRLF and the colon. Example: "\r\nUser-Agent: x\r\n" gives "x"; an absent header
// gives an empty string.
std::string HeaderValue(const std::string& request, const std::string& name) {
  std::string lower = request;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return {};
  std::size_t begin = at + 3 + name.size();
  while (begin < request.size() && request[begin] == ' ') ++begin;
  return request.substr(begin, request.find("\r\n", begin) - begin);
}

// Only 200 and 404 get their usual reason phrases; any other status is sent with the word
// "Status".
std::string StatusLine(int status) {
  const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Status";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

}  // namespace

// Port 0 lets the system pick a free port, which getsockname reads back. On any failure the test
// is marked failed and no thread starts, so port_ stays 0.
LoopbackHttpServer::LoopbackHttpServer(Mode mode) : mode_(mode) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  int length = sizeof address;
  if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "the loopback server cannot listen, error " << WSAGetLastError();
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

// Stop joins the thread before WSACleanup, since the thread uses sockets until it ends.
LoopbackHttpServer::~LoopbackHttpServer() {
  Stop();
  WSACleanup();
}

// stopped_ lets only the first call act, so the destructor after an explicit Stop does nothing.
// Clearing holding_ and notifying wakes an Answer blocked in a hold; without that the join below
// would wait forever.
void LoopbackHttpServer::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
    holding_ = false;
  }
  released_.notify_all();
  // Closing the listener ends the accept loop.
  closesocket(listener_);
  // Not joinable when the constructor failed before starting the thread.
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Set(const std::string& path, Response response) {
  const std::lock_guard lock(mutex_);
  responses_[path] = std::move(response);
}

// Other fields keep their defaults, so the content type is application/octet-stream and the whole
// body is sent.
void LoopbackHttpServer::Serve(const std::string& path, const Bytes& bytes) {
  Set(path, {200, std::string(bytes.begin(), bytes.end())});
}

void LoopbackHttpServer::Clear() {
  const std::lock_guard lock(mutex_);
  responses_.clear();
  requests_.clear();
}

void LoopbackHttpServer::Hold() {
  const std::lock_guard lock(mutex_);
  holding_ = true;
}

void LoopbackHttpServer::Release() {
  {
    const std::lock_guard lock(mutex_);
    holding_ = false;
  }
  released_.notify_all();
}

std::vector<std::pair<std::string, std::string>> LoopbackHttpServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackHttpServer::Requested(const std::string& target) const {
  const std::lock_guard lock(mutex_);
  return std::any_of(requests_.begin(), requests_.end(), [&](const auto& request) { return request.first == target; });
}

int LoopbackHttpServer::Connections() const {
  const std::lock_guard lock(mutex_);
  return connections_;
}

LoopbackHttpServer::Held LoopbackHttpServer::LastHeld() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

// All connections run on this one thread, so a held or endless answer delays every later
// connection until it ends. Silent sockets are closed only once accept fails, which happens after
// Stop closes the listener.
void LoopbackHttpServer::Run() {
  std::vector<SOCKET> unanswered;
  for (;;) {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) break;
    {
      const std::lock_guard lock(mutex_);
      ++connections_;
    }
    if (mode_ == kSilent) {
      // Kept open without a word until the server stops.
      unanswered.push_back(client);
      continue;
    }
    Answer(client);
    closesocket(client);
  }
  for (const SOCKET client : unanswered) closesocket(client);
}

// Reads until the blank line that ends the head or until 64 KiB have arrived; any body is ignored.
// A peer that closes early, or a request line without two spaces, gets no answer and is just
// closed by Run.
void LoopbackHttpServer::Answer(SOCKET client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path?query HTTP/1.1"
  const std::size_t start = request.find(' ');
  // Without any space start is npos and start + 1 wraps to 0, but the check below still rejects
  // the request.
  const std::size_t end = request.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return;
  const std::string target = request.substr(start + 1, end - start - 1);
  Response response{404, "not here"};
  {
    // The request is recorded before the wait, so Requests shows it while still unanswered, and
    // the lookup comes after, so a Set made during the hold is what the client gets. Example:
    // "/a?x=1" first looks for "/a?x=1", then for "/a".
    std::unique_lock lock(mutex_);
    requests_.emplace_back(target, HeaderValue(request, "user-agent"));
    released_.wait(lock, [this] { return !holding_; });
    auto it = responses_.find(target);
    if (it == responses_.end()) it = responses_.find(target.substr(0, target.find('?')));
    if (it != responses_.end()) response = it->second;
  }
  // The response was copied under the lock, so it is sent without holding it.
  if (response.endless || response.announce != std::string::npos) {
    SendHeld(client, response);
    return;
  }
  // Content-Length always names the whole body, even when breakAfter cuts it short, so the client
  // can tell the body is incomplete.
  const std::string header = StatusLine(response.status) + "Content-Type: " + response.contentType +
                             "\r\nContent-Length: " + std::to_string(response.body.size()) +
                             "\r\nConnection: close\r\n" + response.headers + "\r\n";
  if (!SendAll(client, header.data(), header.size())) return;
  // The default breakAfter of npos makes this the full body size.
  const std::size_t bodySize = std::min(response.breakAfter, response.body.size());
  SendAll(client, response.body.data(), bodySize);
  if (bodySize < response.body.size()) {
    // Reset rather than close, so the break cannot pass for a finished body.
    linger abort{1, 0};
    // Linger on with a zero timeout makes Run's closesocket send a reset instead of a normal
    // close.
    setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
  } else {
    // The half-close marks the end of the response before Run closes the socket.
    shutdown(client, SD_SEND);
  }
}

void LoopbackHttpServer::SendHeld(SOCKET client, const Response& response) {
  // An endless answer has no Content-Length, so only the end of the connection could delimit it;
  // otherwise `announce` is promised and no body byte is sent.
  const std::string length = response.endless ? "" : "Content-Length: " + std::to_string(response.announce) + "\r\n";
  const std::string header = StatusLine(response.status) + length + "Content-Type: " + response.contentType +
                             "\r\nConnection: close\r\n" + response.headers + "\r\n";
  if (!SendAll(client, header.data(), header.size())) return;
  Held held;
  if (response.endless) {
    // 256 << 20 is 268,435,456 bytes (256 MiB). The loop ends when a send fails or the cap is
    // reached, and clientLeft is true only in the first case.
    constexpr std::size_t kGiveUpAfter = 256u << 20;
    while (held.sent < kGiveUpAfter && SendAll(client, response.body.data(), response.body.size())) {
      held.sent += response.body.size();
    }
    held.clientLeft = held.sent < kGiveUpAfter;
  } else {
    // The client leaves when a read sees the end of the connection, or fails.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(client, &readable);
    timeval giveUp{10, 0};
    char byte;
    // select waits up to 10 s for the socket to become readable and returns 1 when data or the end
    // arrives; the client counts as gone only if the read then sees 0 or an error. Incoming data
    // or a timeout counts as not gone.
    held.clientLeft = select(0, &readable, nullptr, nullptr, &giveUp) == 1 && recv(client, &byte, 1, 0) <= 0;
  }
  const std::lock_guard lock(mutex_);
  // answers counts over all calls; the other fields describe only this answer.
  held.answers = held_.answers + 1;
  held_ = held;
}
