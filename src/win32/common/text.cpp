/*
 * Converts between 8-bit text and UTF-16. ToWideText writes into one static buffer; ToWide and
 * ToNarrow first ask the system for the needed length and then fill a string of exactly that size.
 */
#include "win32/common/text.h"

#include <windows.h>

#include <climits>

namespace {

UINT SystemCodePage(CodePage codePage) {
  switch (codePage) {
    case CodePage::kUtf8: return CP_UTF8;
    case CodePage::kAnsi: return CP_ACP;
    case CodePage::kOem: return CP_OEMCP;
  }
  // Reached only by a value outside the three enumerators, which falls back to UTF-8.
  return CP_UTF8;
}

}  // namespace

const wchar_t* ToWideText(const char* text, bool utf8) {
  static wchar_t buffer[kWideTextCapacity];
  if (text == nullptr) return nullptr;
  // Length -1 converts the terminator too; a text that does not fit fails as a whole.
  const int written =
      MultiByteToWideChar(utf8 ? CP_UTF8 : CP_ACP, 0, text, -1, buffer, static_cast<int>(kWideTextCapacity));
  if (written == 0) {
    // On failure the buffer holds an empty string, so a pointer kept from an earlier call no
    // longer shows stale text.
    buffer[0] = L'\0';
    return nullptr;
  }
  return buffer;
}

std::wstring ToWide(std::string_view text, CodePage codePage) {
  // The system calls count in int; nothing this program converts comes near that.
  if (text.empty() || text.size() > INT_MAX) return {};
  const UINT cp = SystemCodePage(codePage);
  const int length = static_cast<int>(text.size());
  // With an explicit length no terminator is counted or written: "abc" needs 3 units.
  const int needed = MultiByteToWideChar(cp, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(cp, 0, text.data(), length, wide.data(), needed);
  return wide;
}

std::string ToNarrow(std::wstring_view text, CodePage codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const UINT cp = SystemCodePage(codePage);
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(cp, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(cp, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
  return narrow;
}
