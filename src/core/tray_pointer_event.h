#pragma once

// What the pointer did on a notification-area icon, as far as the clients care.
enum class TrayPointerEvent {
  kLeftUp,
  kLeftDoubleClick,
  kRightUp,
  kOther,
};
