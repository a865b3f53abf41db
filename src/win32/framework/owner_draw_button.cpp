/*
 * Creates a standard button child window whose type bits are replaced by BS_OWNERDRAW, then
 * attaches it to this object. The parent therefore draws the button through WM_DRAWITEM under the
 * given id.
 */
#include "win32/framework/owner_draw_button.h"

bool OwnerDrawButton::Create(const wchar_t* caption, DWORD style, const RECT& rect, Window& parent, int id) {
  // Returns false when this object already has a window or the parent has none yet.
  if (hwnd() != nullptr || parent.hwnd() == nullptr) return false;
  const DWORD ownerDrawStyle = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW | WS_CHILD;
  HWND button = CreateWindowExW(0, L"BUTTON", caption, ownerDrawStyle, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent.hwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (button == nullptr) return false;
  Attach(button);
  return true;
}
