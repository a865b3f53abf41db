/*
 * Maps a GDK key value to the client's key code, returning 0 for keys it does not cover.
 */
#include "gtk/common/key_map.h"

#include <gdk/gdkkeysyms.h>

#include "core/key_codes.h"

int VirtualKeyOf(guint keyval) {
  if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter || keyval == GDK_KEY_ISO_Enter) return kKeyEnter;
  if (keyval == GDK_KEY_Escape) return kKeyEscape;
  // F keys by offset: GDK_KEY_F3 gives kKeyF1 + 2.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return kKeyF1 + static_cast<int>(keyval - GDK_KEY_F1);
  const guint upper = gdk_keyval_to_upper(keyval);
  // Upper-casing lets 'a' and 'A' both yield 'A'; digits pass unchanged.
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return static_cast<int>(upper);
  return 0;
}
