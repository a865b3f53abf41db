/*
 * Decides what the launcher's two windows do with a key. In both windows an Enter or Escape press
 * passes through. The translucent window also swallows function-key presses and any press made
 * with Ctrl or Shift held.
 */
#include "core/launcher/launcher_keys.h"

#include "core/key_codes.h"

namespace {

bool IsEnterOrEscape(const LauncherKey& key) {
  // Only presses count, so a release of Enter or Escape goes to the dialog's key handling.
  return key.keyDown && (key.key == kKeyEnter || key.key == kKeyEscape);
}

}  // namespace

LauncherKeyAction ControlWindowKeyAction(const LauncherKey& key) {
  return IsEnterOrEscape(key) ? LauncherKeyAction::kPassThrough : LauncherKeyAction::kDialogKeys;
}

LauncherKeyAction TranslucentWindowKeyAction(const LauncherKey& key) {
  if (IsEnterOrEscape(key)) return LauncherKeyAction::kPassThrough;
  if (!key.keyDown) return LauncherKeyAction::kDialogKeys;
  // Releases have already returned above, so the release of F5 or of a Ctrl combination still gets
  // the dialog's key handling.
  if ((key.key >= kKeyF1 && key.key <= kKeyF12) || key.ctrlHeld || key.shiftHeld) return LauncherKeyAction::kSwallow;
  return LauncherKeyAction::kDialogKeys;
}
