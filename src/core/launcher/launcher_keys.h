#pragma once

// What becomes of a key message that reaches one of the launcher's two windows before the
// dialog's own key handling.
enum class LauncherKeyAction {
  kDialogKeys,   // the dialog's standard key handling (tab, arrows, ...)
  kPassThrough,  // kept from the dialog key handling: delivered as an ordinary message
  kSwallow,      // dropped
};

struct LauncherKey {
  bool keyDown = false;  // a key press; anything else is not a key press
  int key = 0;           // virtual-key code (key_codes.h)
  bool ctrlHeld = false;
  bool shiftHeld = false;
};

// Control window: Enter and Escape never act as OK or cancel; everything else gets the
// dialog key handling.
LauncherKeyAction ControlWindowKeyAction(const LauncherKey& key);

// Picture window: Enter and Escape as above; F1 to F12, and any key while Ctrl or Shift
// is held, are dropped; everything else gets the dialog key handling.
LauncherKeyAction TranslucentWindowKeyAction(const LauncherKey& key);
