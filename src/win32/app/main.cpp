// The Windows client's entry point: the application object runs the program.

#include <windows.h>

#include "win32/app/launcher_app.h"
#include "win32/app/start_trace.h"

namespace {

// The one application object, built before the entry point runs.
LauncherApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TraceStartStep("entry point");
  return theApp.Run();
}
