/*
 * Maps each numbered page command onto calls of a PageCommandActions implementation.
 * RunPageCommand switches on the command number of the first argument and reads a string second
 * argument for commands 4, 6 and 8. Command 10 goes to a second switch on an integer second
 * argument. Both restart paths call RestartProgram before EndGame.
 */
#include "core/gamewindow/page_commands.h"

#include "core/gamewindow/title_bar_buttons.h"

namespace {

// The sub-commands of command 10.
constexpr std::int32_t kWindowRestart = 1;
constexpr std::int32_t kWindowEnd = 3;
constexpr std::int32_t kWindowLeaveFullScreen = 4;
constexpr std::int32_t kWindowEnterFullScreen = 5;

// Null when the second argument is missing or is not a string, and then the calling command does
// nothing.
const std::string* StringParameter(ScriptArguments arguments) {
  if (arguments.size() < 2 || arguments[1].kind != ScriptValue::Kind::kString) return nullptr;
  return &arguments[1].text;
}

// A link that does not fit leaves the button's link as it was.
void SetLink(const std::string& url, int buttonType, PageCommandActions& actions) {
  // The + 1 counts the terminator: a 255-byte link fits the 256-byte field, while a 256-byte one
  // is dropped.
  if (url.size() + 1 <= kPageLinkCapacity) actions.SetButtonLink(buttonType, url);
}

void RunWindowCommand(ScriptArguments arguments, PageCommandActions& actions) {
  std::int32_t what = 0;
  // A missing or non-integer second argument does nothing, and that includes a string such as "4".
  if (arguments.size() < 2 || !IntegerParameter(arguments[1], what)) return;
  switch (what) {
    case kWindowRestart:
      // The new copy is started first, since ending the game ends the program.
      actions.RestartProgram();
      actions.EndGame();
      break;
    case kWindowEnd: actions.EndGame(); break;
    case kWindowLeaveFullScreen: actions.LeaveFullScreen(); break;
    case kWindowEnterFullScreen: actions.EnterFullScreen(); break;
    default: break;
  }
}

}  // namespace

void RunPageCommand(ScriptArguments arguments, PageCommandActions& actions) {
  if (arguments.empty()) return;
  // CommandNumber gives 0 for an argument it cannot read, and 0 falls to the default.
  switch (CommandNumber(arguments[0])) {
    case 1: actions.EndGame(); break;
    case 2:
      actions.RestartProgram();
      actions.EndGame();
      break;
    case 3: actions.ForwardFunctionKeys(); break;
    case 4:
      if (const std::string* url = StringParameter(arguments)) SetLink(*url, kGameButtonPageLink, actions);
      break;
    case 6:
      if (const std::string* text = StringParameter(arguments)) actions.ApplyServerInfo(*text);
      break;
    case 7: actions.SendClientIdentity(); break;
    case 8:
      if (const std::string* url = StringParameter(arguments)) {
        SetLink(*url, kGameButtonGs, actions);
        // The GS button is shown whenever a string parameter came, even when the link was too long
        // to be taken.
        actions.ShowButton(kGameButtonGs);
      }
      break;
    case 9: actions.StartFlashing(); break;
    case 10: RunWindowCommand(arguments, actions); break;
    default: break;  // 5 and unknown numbers do nothing
  }
}
