/*
 * Reads the primary monitor's areas, falling back to the first monitor when none is marked
 * primary.
 */
#include "gtk/gamewindow/screen_areas.h"

#include <gdk/gdk.h>

namespace {

GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

}  // namespace

Rect PrimaryWorkArea() {
  GdkRectangle work{};
  // With no monitor the zeroed rectangle stays, giving an empty area; 1920 wide from x 0 becomes
  // right edge 1920.
  if (GdkMonitor* monitor = PrimaryMonitor()) gdk_monitor_get_workarea(monitor, &work);
  return {work.x, work.y, work.x + work.width, work.y + work.height};
}

Size PrimaryScreenSize() {
  GdkRectangle screen{};
  if (GdkMonitor* monitor = PrimaryMonitor()) gdk_monitor_get_geometry(monitor, &screen);
  return {screen.width, screen.height};
}
