#pragma once

#include "win32/framework/window.h"

// A push button whose object draws it. It is created owner-drawn, and its parent, when
// that is one of our windows, hands WM_DRAWITEM to DrawItem. A click reaches the parent
// as usual: WM_COMMAND with BN_CLICKED and the button's id.
class OwnerDrawButton : public Window {
 public:
  // Creates the button as a child of `parent`; the button type in `style` is replaced by
  // BS_OWNERDRAW. False when the window cannot be created.
  bool Create(const wchar_t* caption, DWORD style, const RECT& rect, Window& parent, int id);

 protected:
  // Draws the button in the state `item` describes; returns true.
  bool DrawItem(const DRAWITEMSTRUCT& item) override = 0;
};
