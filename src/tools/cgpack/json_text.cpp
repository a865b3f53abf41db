#include "tools/cgpack/json_text.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF are not valid).
std::size_t ValidSequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// The C1 control character (U+0080 to U+009F) that a valid two-byte sequence encodes, or 0.
unsigned C1Control(std::string_view sequence) {
  if (sequence.size() != 2 || static_cast<std::uint8_t>(sequence[0]) != 0xC2) return 0;
  const auto second = static_cast<std::uint8_t>(sequence[1]);
  return second < 0xA0 ? second : 0;
}

bool IsC0OrDelete(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// `prefix` and `value` in `digits` lowercase hexadecimal digits: \x1b, \u009b.
std::string Escape(const char* prefix, unsigned value, int digits) {
  std::string out = prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += "0123456789abcdef"[(value >> shift) & 0xF];
  return out;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  while (!bytes.empty()) {
    const std::size_t length = ValidSequenceLength(bytes);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      bytes.remove_prefix(1);
      continue;
    }
    const char c = bytes[0];
    if (const unsigned control = C1Control(bytes.substr(0, length))) {
      out += Escape("\\u", control, 4);
    } else if (length > 1) {
      out.append(bytes.substr(0, length));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (IsC0OrDelete(c)) {
      out += Escape("\\u", static_cast<unsigned char>(c), 4);
    } else {
      out += c;
    }
    bytes.remove_prefix(length);
  }
  out += '"';
  return out;
}

std::string PrintableText(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const std::size_t length = ValidSequenceLength(bytes);
    if (length == 0 || (length == 1 && IsC0OrDelete(bytes[0]))) {
      out += Escape("\\x", static_cast<unsigned char>(bytes[0]), 2);
      bytes.remove_prefix(1);
      continue;
    }
    if (const unsigned control = C1Control(bytes.substr(0, length))) {
      out += Escape("\\u", control, 4);
    } else {
      out.append(bytes.substr(0, length));
    }
    bytes.remove_prefix(length);
  }
  return out;
}
