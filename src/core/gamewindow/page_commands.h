#pragma once

#include <cstddef>
#include <string_view>

#include "core/gamewindow/script_call.h"

// A page link (commands 4 and 8) fits the button's link field with its terminator, or is
// not taken. Links are kept in UTF-8 like the configured ones, so the bytes counted are
// UTF-8 bytes.
inline constexpr std::size_t kPageLinkCapacity = 256;

// What the game window does for the numbered commands that its page sends through
// JsCallClient. Both clients implement it; the commands decide which of these run.
class PageCommandActions {
 public:
  virtual ~PageCommandActions() = default;
  // Ends the game window at once, without asking; the program ends with it.
  virtual void EndGame() = 0;
  // Starts a new copy of the program (EndGame follows).
  virtual void RestartProgram() = 0;
  // From now on function keys other than F8 go to the page.
  virtual void ForwardFunctionKeys() = 0;
  // Gives the first title-bar button of `buttonType` the link `url` (UTF-8); nothing when
  // there is no such button.
  virtual void SetButtonLink(int buttonType, std::string_view url) = 0;
  // Shows the first title-bar button of `buttonType`, if there is one.
  virtual void ShowButton(int buttonType) = 0;
  // The server's number and name (ApplyServerInfo).
  virtual void ApplyServerInfo(std::string_view text) = 0;
  // Answers the page with the client's identity (page call 5).
  virtual void SendClientIdentity() = 0;
  virtual void StartFlashing() = 0;
  // Both do nothing when the window already is (or is not) full screen.
  virtual void EnterFullScreen() = 0;
  virtual void LeaveFullScreen() = 0;
};

// Carries out one JsCallClient call. The command is the first argument (CommandNumber);
// the parameter of the commands that take one is the second argument, and such a command
// does nothing in a call with fewer than two arguments or whose parameter is not of the
// kind it needs (a string for 4, 6 and 8, an integer for 10). Unknown commands and calls
// without arguments do nothing.
void RunPageCommand(ScriptArguments arguments, PageCommandActions& actions);
