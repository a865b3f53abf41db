/*
 * Base64 coding for update keys and signatures, and readers that feed a signature check piece by
 * piece. SignedUpdateReader hands out the version line and its line feed first, then reads from
 * the program reader. Its bytes are therefore those of SignedUpdateMessage without the program
 * ever being held whole.
 */
#include "core/update/update_signature.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::size_t padding = 0;
  // At most two "=" are stripped; a third stays in the text and fails in Sextet.
  while (!text.empty() && text.back() == '=' && padding < 2) {
    text.remove_suffix(1);
    ++padding;
  }
  // One leftover character holds only 6 bits, not a whole byte. With padding, the text plus its
  // "=" signs must fill groups of four: "QQ==" is 2 + 2.
  if (text.size() % 4 == 1 || (padding > 0 && (text.size() + padding) % 4 != 0)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int value = Sextet(c);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    // Each character adds 6 bits, and a byte is emitted once 8 are collected. Example: "QQ" holds
    // 12 bits, which give one byte and leave 4 bits over.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
  // Leftover bits must be zero, so that every encoding has one decoding.
  if ((buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  return bytes;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // A one-byte tail gives two characters and "=="; a two-byte tail gives three characters and
    // "=".
    const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> ParseUpdateKey(std::string_view text) {
  auto key = DecodeBase64(text);
  if (!key || key->size() != kUpdateKeySize || (*key)[0] != 0x04) return std::nullopt;
  return key;
}

std::vector<std::uint8_t> SignedUpdateMessage(std::string_view versionLine, std::span<const std::uint8_t> program) {
  std::vector<std::uint8_t> message(versionLine.begin(), versionLine.end());
  message.push_back('\n');
  message.insert(message.end(), program.begin(), program.end());
  return message;
}

std::optional<std::size_t> SpanReader::Read(std::span<std::uint8_t> buffer) {
  // Copies as much as fits and returns 0 once the bytes are used up.
  const std::size_t size = std::min(buffer.size(), rest_.size());
  if (size > 0) std::memcpy(buffer.data(), rest_.data(), size);
  rest_ = rest_.subspan(size);
  return size;
}

SignedUpdateReader::SignedUpdateReader(std::string_view versionLine, ByteReader& program)
    : head_(std::string(versionLine) + '\n'), program_(program) {}

std::optional<std::size_t> SignedUpdateReader::Read(std::span<std::uint8_t> buffer) {
  // A single call never spans the head and the program, so it may return fewer bytes than the
  // buffer holds.
  if (headRead_ < head_.size()) {
    const std::size_t size = std::min(buffer.size(), head_.size() - headRead_);
    if (size > 0) std::memcpy(buffer.data(), head_.data() + headRead_, size);
    headRead_ += size;
    return size;
  }
  return program_.Read(buffer);
}
