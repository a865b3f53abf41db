#include "core/gamewindow/page_call_text.h"

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest start of `text` of at most `limit` bytes that ends on a character boundary.
std::string_view CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  return text.substr(0, end);
}

}  // namespace

std::string PageCallText(int code, std::optional<std::string_view> payload) {
  std::string text = std::to_string(code);
  if (payload) {
    text += ':';
    text += CutUtf8(*payload, kPageCallPayloadLimit);
  }
  return text;
}

std::string PointPayload(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}
