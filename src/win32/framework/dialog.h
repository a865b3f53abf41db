#pragma once

#include <windows.h>

#include "win32/framework/window.h"

// A window made from a dialog template of the program's resources, run modally with our
// own message loop (so that PreTranslateMessage sees every message) or created modeless.
// The object is attached when the dialog receives WM_INITDIALOG; messages before that
// (WM_SETFONT, WM_CREATE) get the dialog's default processing, so OnInitDialog is where a
// dialog sets itself up.
class Dialog : public Window {
 public:
  // `owner` may be null; it must have its window by the time this one is created.
  Dialog(int templateId, Window* owner);

  // Creates the window, shows it unless it is visible already or keeps itself hidden, and
  // runs it until EndDialog. The owner takes no input meanwhile. The window is destroyed
  // when the run ends. Returns EndDialog's result; -1 when the window cannot be created
  // or the thread's message loop is ending (WM_QUIT, which is posted again).
  INT_PTR DoModal();

  // Creates the window as a modeless dialog; false when it cannot be created.
  bool CreateModeless();

  // Ends a modal run with `result` (the run ends once the current message is handled);
  // a modeless dialog is hidden.
  void EndDialog(INT_PTR result);

  // The dialog keyboard handling (tab, arrows, default and cancel keys) for keyboard and
  // mouse messages of this dialog and its controls.
  bool PreTranslateMessage(MSG& message) override;

 protected:
  // Called once the window and the object are joined. True lets the system give the focus
  // to the first control.
  virtual bool OnInitDialog();
  // Commands IDOK and IDCANCEL (Enter, Escape, closing the window) end the dialog.
  virtual void OnOK();
  virtual void OnCancel();

  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateFromTemplate();

  int templateId_;
  Window* owner_;
  bool modalRunning_ = false;
  INT_PTR result_ = -1;
};
