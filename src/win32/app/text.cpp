#include "app/text.h"

#include <windows.h>

const wchar_t* ToWideText(const char* text, bool utf8) {
  static wchar_t buffer[kWideTextCapacity];
  if (text == nullptr) return nullptr;
  // Length -1 converts the terminator too; a text that does not fit fails as a whole.
  const int written =
      MultiByteToWideChar(utf8 ? CP_UTF8 : CP_ACP, 0, text, -1, buffer, static_cast<int>(kWideTextCapacity));
  if (written == 0) {
    buffer[0] = L'\0';
    return nullptr;
  }
  return buffer;
}
