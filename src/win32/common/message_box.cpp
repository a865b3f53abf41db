/*
 * Shows a message box from UTF-8 text by converting the text and caption to UTF-16 for
 * MessageBoxW, whose result is returned unchanged.
 */
#include "win32/common/message_box.h"

#include <string>

#include "win32/common/text.h"

int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
  const std::wstring wideText = ToWide(text, CodePage::kUtf8);
  const std::wstring wideCaption = ToWide(caption, CodePage::kUtf8);
  return MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), style);
}
