/*
 * Checks RunPageCommand, which reads the command number from a page call's first argument and its
 * parameter from the second, then calls the matching PageCommandActions methods. RecordingActions
 * logs each call as a line, and Outcome runs one call against a fresh recorder, so each expected
 * list is the exact actions in order. Unknown commands, missing parameters and parameters of the
 * wrong kind call nothing.
 */
#include "core/gamewindow/page_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_values.h"

namespace {

// Records the actions a command asks for, one line each.
class RecordingActions : public PageCommandActions {
 public:
  // Action lines in call order.
  std::vector<std::string> done;

  void EndGame() override { done.push_back("end"); }
  void RestartProgram() override { done.push_back("restart"); }
  void ForwardFunctionKeys() override { done.push_back("forward keys"); }
  void SetButtonLink(int buttonType, std::string_view url) override {
    done.push_back("link " + std::to_string(buttonType) + " " + std::string(url));
  }
  void ShowButton(int buttonType) override { done.push_back("show " + std::to_string(buttonType)); }
  void ApplyServerInfo(std::string_view text) override { done.push_back("server " + std::string(text)); }
  void SendClientIdentity() override { done.push_back("identity"); }
  void StartFlashing() override { done.push_back("flash"); }
  void EnterFullScreen() override { done.push_back("enter full screen"); }
  void LeaveFullScreen() override { done.push_back("leave full screen"); }
};

using Lines = std::vector<std::string>;

// Takes the arguments by value and returns only the recorder's lines, so cases stay independent.
Lines Outcome(std::vector<ScriptValue> arguments) {
  RecordingActions actions;
  RunPageCommand(arguments, actions);
  return actions.done;
}

// Command 2 and command 10 with 1 both restart and then end; 10 with 3 only ends, 4 leaves and 5
// enters full screen, and 2 does nothing. Command 8 sets the link of button 13 and then shows it.
// The number may come as a string, Int or UInt, but an I4 first argument reads as 0 and runs
// nothing.
TEST(PageCommands, CommandTable) {
  const std::string link = "http://127.0.0.1:8000/pay.html";
  const struct {
    std::vector<ScriptValue> arguments;
    Lines expected;
  } cases[] = {
      {{S("1")}, {"end"}},
      {{S("2")}, {"restart", "end"}},
      {{S("3")}, {"forward keys"}},
      {{S("4"), S(link.c_str()), ScriptValue::I4(0)}, {"link 12 " + link}},
      {{S("5"), S("x"), S("y")}, {}},
      {{S("6"), S("12,North"), ScriptValue::I4(0)}, {"server 12,North"}},
      {{S("7")}, {"identity"}},
      {{S("8"), S(link.c_str()), ScriptValue::I4(0)}, {"link 13 " + link, "show 13"}},
      {{S("9")}, {"flash"}},
      {{S("10"), ScriptValue::I4(1), ScriptValue::I4(0)}, {"restart", "end"}},
      {{S("10"), ScriptValue::I4(3), ScriptValue::I4(0)}, {"end"}},
      {{S("10"), ScriptValue::I4(4), ScriptValue::I4(0)}, {"leave full screen"}},
      {{S("10"), ScriptValue::I4(5), ScriptValue::I4(0)}, {"enter full screen"}},
      {{S("10"), ScriptValue::I4(2), ScriptValue::I4(0)}, {}},
      {{S("10"), ScriptValue::Int(5)}, {"enter full screen"}},
      {{S("11"), S("x")}, {}},
      {{S("0")}, {}},
      // The command from other argument kinds.
      {{ScriptValue::Int(7)}, {"identity"}},
      {{ScriptValue::UInt(9)}, {"flash"}},
      {{ScriptValue::I4(7)}, {}},
      {{ScriptValue::Other()}, {}},
      // The parameter is the second argument also in calls with exactly two.
      {{S("6"), S("3,South")}, {"server 3,South"}},
      {{S("4"), S("http://a.example/")}, {"link 12 http://a.example/"}},
  };
  for (const auto& c : cases) {
    // Every case has a first argument, so indexing it for the label stays in range.
    EXPECT_EQ(Outcome(c.arguments), c.expected) << c.arguments[0].text;
  }
}

// Commands 4, 6 and 8 need a string parameter and 10 an I4 or Int; with the parameter absent or of
// another kind, nothing runs.
TEST(PageCommands, TooFewArgumentsOrWrongParameterKind) {
  const std::vector<std::vector<ScriptValue>> calls = {
      {},
      {S("4")},
      {S("6")},
      {S("8")},
      {S("10")},
      {S("4"), ScriptValue::I4(5), S("x")},
      {S("6"), ScriptValue::Other(), S("x")},
      {S("8"), ScriptValue::Int(1)},
      {S("10"), S("5"), ScriptValue::I4(0)},
      {S("10"), ScriptValue::Other()},
  };
  for (const auto& call : calls) EXPECT_EQ(Outcome(call), Lines{}) << call.size();
}

TEST(PageCommands, LinksLongerThanTheFieldAreNotTaken) {
  // The address prefix is 17 bytes, so this link is 255 bytes, the longest one taken; one more
  // byte and the link is dropped.
  const std::string fits = "http://a.example/" + std::string(255 - 17, 'x');
  const std::string tooLong = fits + "y";
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_EQ(Outcome({S("4"), S(fits.c_str()), ScriptValue::I4(0)}), Lines{"link 12 " + fits});
  EXPECT_EQ(Outcome({S("4"), S(tooLong.c_str()), ScriptValue::I4(0)}), Lines{});
  // The GS button is shown all the same; only its link stays.
  EXPECT_EQ(Outcome({S("8"), S(tooLong.c_str()), ScriptValue::I4(0)}), Lines{"show 13"});
}

}  // namespace
