#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/window_probe.h"

// Runs copies of the client program and reads, from outside the program, the message box
// it ends start-up with, or sees its launcher.

struct ClientRun {
  std::optional<MessageBoxSeen> box;
  // Start-up went through and the launcher showed; it was closed at once.
  bool launcherShown = false;
  DWORD exitCode = STILL_ACTIVE;
};

struct ClientStart {
  std::filesystem::path program;
  // Empty: the program's own folder.
  std::filesystem::path currentDirectory = {};
};

// Runs the program until it ends. A message box it shows is read, then answered with OK; a
// launcher it shows is closed.
ClientRun RunClient(const ClientStart& start);
