#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The caller's public address in the reply of an IP-echo page: in the first line that
// holds both "[" and "]", the text between the first "[" and the first "]" (empty when the
// "]" comes first). Nothing when no line holds both. Lines end at "\n"; a "\r" before it
// belongs to the line ending.
std::optional<std::string> FindEchoedAddress(std::string_view reply);

// Bounds of the IP-echo request, the same in both clients: each step (connecting, sending,
// waiting for data) may take kIpEchoTimeoutMs, the whole request twice that; more of a
// reply than kIpEchoReplyLimit bytes is not read.
inline constexpr unsigned long kIpEchoTimeoutMs = 3000;
inline constexpr unsigned long kIpEchoTotalMs = 2 * kIpEchoTimeoutMs;
inline constexpr std::size_t kIpEchoReplyLimit = 64 * 1024;
