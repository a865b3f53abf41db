#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs copies of the client program and reads, from outside the program, the message box
// it ends start-up with.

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
  DWORD exitCode = STILL_ACTIVE;
};

struct ClientStart {
  std::filesystem::path program;
  // Empty: the program's own folder.
  std::filesystem::path currentDirectory = {};
};

// Runs the program until it ends. A message box it shows is read, then answered with OK.
ClientRun RunClient(const ClientStart& start);
