#pragma once

#include <gdk/gdk.h>

// The virtual-key code both clients speak of keys in, for a GDK key value: Enter, Escape
// and F1 to F12 by their codes, letters and digits as upper-case ASCII, anything else 0.
int VirtualKeyOf(guint keyval);
