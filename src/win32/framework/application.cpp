/*
 * Runs the program's life in order: InitInstance, then a message loop through ProcessNextMessage
 * until WM_QUIT, then ExitInstance. OLE is uninitialised last, and only when EnableControlHosting
 * started it.
 */
#include "win32/framework/application.h"

#include <ole2.h>

#include "win32/framework/message_loop.h"

int Application::Run() {
  if (InitInstance()) {
    MSG message{};
    while (ProcessNextMessage(message)) {
    }
    // WM_QUIT's wParam is the code given to PostQuitMessage; the default ExitInstance hands it
    // back as the exit code.
    exitCode_ = static_cast<int>(message.wParam);
  }
  const int exitCode = ExitInstance();
  if (oleInitialized_) OleUninitialize();
  oleInitialized_ = false;
  return exitCode;
}

bool Application::InitInstance() {
  return true;
}

int Application::ExitInstance() {
  return exitCode_;
}

bool Application::EnableControlHosting() {
  if (oleInitialized_) return true;
  // S_FALSE (already initialised on this thread) also has to be balanced.
  oleInitialized_ = SUCCEEDED(OleInitialize(nullptr));
  return oleInitialized_;
}
