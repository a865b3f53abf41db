/*
 * Both functions shift by the work area's offset from its monitor's corner: reading adds it to the
 * stored normal rectangle, and placing subtracts it before storing.
 */
#include "win32/gamewindow/window_placement.h"

namespace {

// Screen position of the workspace origin of the window's monitor.
POINT WorkspaceOrigin(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // If the monitor cannot be read, the offset is zero and coordinates pass through unchanged.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return {0, 0};
  return {monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top};
}

}  // namespace

Rect NormalRectOnScreen(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) {
    // Without a placement, the present window rectangle is the answer.
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  const RECT& r = placement.rcNormalPosition;
  const POINT origin = WorkspaceOrigin(window);
  return Rect{r.left, r.top, r.right, r.bottom}.Offset(origin.x, origin.y);
}

void PlaceNormal(HWND window, const Rect& rect, bool show) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  const POINT origin = WorkspaceOrigin(window);
  // With a 40-pixel taskbar on the left, the origin is (40,0), so screen x 100 is stored as
  // workspace x 60.
  const Rect workspace = rect.Offset(-origin.x, -origin.y);
  // Cleared flags mean no earlier restore-to-maximised setting carries over.
  placement.flags = 0;
  placement.showCmd = show ? SW_SHOWNORMAL : SW_HIDE;
  placement.rcNormalPosition = {workspace.left, workspace.top, workspace.right, workspace.bottom};
  SetWindowPlacement(window, &placement);
}
