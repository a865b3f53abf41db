#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs copies of the client program and reads, from outside the program, the message box
// it ends start-up with, or sees its launcher.

struct Control {
  std::wstring className;
  int id;
  std::wstring text;
};

struct MessageBoxSeen {
  std::wstring caption;
  bool hasOwner;
  std::vector<Control> controls;

  // The texts of the box's controls other than buttons: the message.
  std::vector<std::wstring> Texts() const;
  // The ids of the box's buttons.
  std::vector<int> Buttons() const;
};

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
