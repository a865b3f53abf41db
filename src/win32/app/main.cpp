// The Windows client's entry point: loads the configuration packed into the program file.
// Start-up failures show their message box and end the program.

#include <windows.h>

#include "app/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Declared in this order so that the configuration, which points into the mapping, is destroyed first.
  MappedFile programFile;
  LauncherConfig config;
  config.SetFailureReporter(ShowStartupFailure);

  const std::optional<std::wstring> path = OwnProgramPath();
  // A failing step has shown its message already; start-up just ends.
  if (!path || !LoadConfigurationFromProgramFile(path->c_str(), programFile, config)) return 0;

  // The launcher and the game window run from here.
  return 0;
}
