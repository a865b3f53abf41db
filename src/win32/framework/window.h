#pragma once

#include <windows.h>

#include <functional>
#include <unordered_map>

#include "win32/framework/control_events.h"

// A system window with one of our objects behind it. Once attached, the object sees every
// message of the window first (it subclasses the window): the handler its class set for
// the message runs, or else the window's own procedure (CallDefault). The object is
// detached when the window is destroyed; deleting the object destroys its window.
class Window {
 public:
  // Returns the message's result; may call CallDefault to get the default processing.
  using MessageHandler = std::function<LRESULT(WPARAM wParam, LPARAM lParam)>;
  using CommandHandler = std::function<void()>;

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }
  // The object attached to `window`, or null.
  static Window* FromHandle(HWND window);

  // Offered each message of our message loops that is bound for this window or for one of
  // its child or owned windows, before it is dispatched. True means handled: the message
  // is not dispatched and no further window is asked.
  virtual bool PreTranslateMessage(MSG& message);

  // Runs this window's handler for event `dispatchId` of its hosted control `controlId`;
  // false when it has none. Event sinks of hosted controls call this.
  bool RouteControlEvent(int controlId, DISPID dispatchId, DISPPARAMS& parameters);

 protected:
  void SetMessageHandler(UINT message, MessageHandler handler);
  // A command: WM_COMMAND with `id` from a menu, an accelerator or a button click.
  void SetCommandHandler(int id, CommandHandler handler);
  void SetControlEventHandler(int controlId, DISPID dispatchId, ControlEventTable::Handler handler);

  // The processing the window would give the message without this object.
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

  void Attach(HWND window);

  // Dispatch of the window's messages: the message handlers, then commands (OnCommand),
  // then owner drawing of child controls (DrawItem), then CallDefault.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND; true when handled. Runs the command handler of the id.
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  // Drawing of an owner-drawn control, handed over by its parent's WM_DRAWITEM; true when
  // this object drew it.
  virtual bool DrawItem(const DRAWITEMSTRUCT& item);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();

  HWND hwnd_ = nullptr;
  WNDPROC ownProcedure_ = nullptr;  // the window's procedure before ours
  std::unordered_map<UINT, MessageHandler> messageHandlers_;
  std::unordered_map<int, CommandHandler> commandHandlers_;
  ControlEventTable controlEvents_;
};
