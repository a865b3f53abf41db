#pragma once

#include "win32/framework/window.h"

// The program's application object: its start-up hook runs the program, its exit hook
// tidies up. One exists per process.
class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  // The whole life of the program: InitInstance; when that returns true, a message loop
  // until WM_QUIT; then ExitInstance, whose result is the process's exit code.
  int Run();

  Window* GetMainWindow() const { return mainWindow_; }
  void SetMainWindow(Window* window) { mainWindow_ = window; }

 protected:
  virtual bool InitInstance();
  // Returns the exit code: that of WM_QUIT when a message loop ran, else 0.
  virtual int ExitInstance();

  // Prepares the thread for hosting ActiveX controls in windows (OLE, single-threaded
  // apartment). Undone after ExitInstance. False when OLE cannot be initialised.
  bool EnableControlHosting();

 private:
  Window* mainWindow_ = nullptr;
  int exitCode_ = 0;
  bool oleInitialized_ = false;
};
