#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamewindow/client_identity.h"
#include "gamewindow/function_key_throttle.h"
#include "gamewindow/input_filter.h"
#include "gamewindow/ip_echo_reply.h"
#include "gamewindow/page_call_text.h"
#include "gamewindow/page_commands.h"
#include "gamewindow/script_call.h"
#include "gamewindow/server_info.h"

namespace {

// Records the actions a command asks for, one line each.
class RecordingActions : public PageCommandActions {
 public:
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

Lines Outcome(std::vector<ScriptValue> arguments) {
  RecordingActions actions;
  RunPageCommand(arguments, actions);
  return actions.done;
}

InputEvent Key(InputKind kind, int key, std::uint32_t tick = 0) {
  return {kind, key, {}, tick};
}

InputEvent Mouse(InputKind kind, int x, int y) {
  return {kind, 0, {x, y}, 0};
}

ScriptValue S(const char* text) {
  return ScriptValue::String(text);
}

TEST(ScriptCall, CommandNumberByArgumentKind) {
  const struct {
    ScriptValue value;
    std::int32_t expected;
  } cases[] = {
      {S("7"), 7},
      {S("  10abc"), 10},
      {S("-3"), -3},
      {S("abc"), 0},
      {S(""), 0},
      {ScriptValue::Int(9), 9},
      {ScriptValue::UInt(6), 6},
      {ScriptValue::UInt(0xFFFFFFFFu), -1},
      // What page script passes for a number literal.
      {ScriptValue::I4(7), 0},
      {ScriptValue::Other(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandNumber(c.value), c.expected) << c.value.text << " " << c.value.number;
}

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
    EXPECT_EQ(Outcome(c.arguments), c.expected) << c.arguments[0].text;
  }
}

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
  const std::string fits = "http://a.example/" + std::string(255 - 17, 'x');
  const std::string tooLong = fits + "y";
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_EQ(Outcome({S("4"), S(fits.c_str()), ScriptValue::I4(0)}), Lines{"link 12 " + fits});
  EXPECT_EQ(Outcome({S("4"), S(tooLong.c_str()), ScriptValue::I4(0)}), Lines{});
  // The GS button is shown all the same; only its link stays.
  EXPECT_EQ(Outcome({S("8"), S(tooLong.c_str()), ScriptValue::I4(0)}), Lines{"show 13"});
}

TEST(ServerInfo, TitleAndNumber) {
  const struct {
    const char* text;
    const char* title;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"12,North", "示例-North", 12},        {",North", "示例-,North", std::nullopt},
      {"North", "示例-North", std::nullopt}, {"", "示例-", std::nullopt},
      {"x,North", "示例-North", 0},          {" -4,a,b", "示例-a,b", -4},
  };
  for (const auto& c : cases) {
    const ServerInfo info = ReadServerInfo("示例", c.text);
    EXPECT_EQ(info.titleText, c.title) << c.text;
    EXPECT_EQ(info.serverNumber, c.number) << c.text;
  }
}

TEST(ServerInfo, CallsInARowDoNotAccumulate) {
  ServerInfo info = ReadServerInfo("Game", "1,North");
  info = ReadServerInfo("Game", "2,South");
  EXPECT_EQ(info.titleText, "Game-South");
  EXPECT_EQ(info.serverNumber, 2);
}

TEST(PageCallText, CodeAndPayload) {
  EXPECT_EQ(PageCallText(7, std::nullopt), "7");
  EXPECT_EQ(PageCallText(6, "4"), "6:4");
  EXPECT_EQ(PageCallText(2, PointPayload(-5, 300)), "2:-5,300");
  EXPECT_EQ(PageCallText(5, ""), "5:");

  const std::string long64(64, 'a');
  EXPECT_EQ(PageCallText(5, long64), "5:" + std::string(63, 'a'));
  // "中" is three bytes; the cut at 63 would fall inside the 22nd one.
  std::string chinese = "a";
  for (int i = 0; i < 22; ++i) chinese += "中";
  EXPECT_EQ(PageCallText(5, chinese), "5:" + chinese.substr(0, 1 + 20 * 3));
}

TEST(ClientIdentity, Payload) {
  const AdapterAddress adapter{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  EXPECT_EQ(ClientIdentityPayload(adapter, std::string("203.0.113.9"), "web"), "00-1a-2b-3c-4d-5e,203.0.113.9,web");
  EXPECT_EQ(ClientIdentityPayload(std::nullopt, std::nullopt, "web"), "00-00-00-00-00-00,127.0.0.1,web");
  EXPECT_EQ(ClientIdentityPayload(AdapterAddress{0xff, 0xa0, 0, 1, 2, 0xc3}, std::string(), ""), "ff-a0-00-01-02-c3,,");
}

TEST(IpEchoReply, FirstLineWithBothBrackets) {
  const struct {
    const char* reply;
    std::optional<std::string> address;
  } cases[] = {
      {"[203.0.113.9]", "203.0.113.9"},
      {"<html>\r\n<body>Your address: [198.51.100.7] (from cache [x])</body>\r\n", "198.51.100.7"},
      {"only [ here\nthen ] there\nand [10.0.0.1]\n", "10.0.0.1"},
      {"]reversed[ 1.2.3.4", ""},
      {"[]", ""},
      {"[1.2.3.4\r]", "1.2.3.4\r"},
      {"no brackets\n", std::nullopt},
      {"", std::nullopt},
      {"[\n]", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindEchoedAddress(c.reply), c.address) << c.reply;
}

TEST(FunctionKeyThrottle, IntervalAndRelease) {
  FunctionKeyThrottle throttle;
  EXPECT_TRUE(throttle.OnPress(10000));
  EXPECT_FALSE(throttle.OnPress(10100));
  EXPECT_FALSE(throttle.OnPress(10200));
  EXPECT_TRUE(throttle.OnPress(10201));
  throttle.OnKeyRelease();
  EXPECT_TRUE(throttle.OnPress(10250));
}

TEST(FunctionKeyThrottle, AcrossTheTickCountWrap) {
  FunctionKeyThrottle throttle;
  EXPECT_TRUE(throttle.OnPress(0xFFFFFF80u));
  EXPECT_FALSE(throttle.OnPress(0xFFFFFFF0u));  // 112 ms later
  EXPECT_FALSE(throttle.OnPress(0x00000010u));  // 144 ms later, past the wrap
  EXPECT_TRUE(throttle.OnPress(0x00000050u));   // 208 ms later
  EXPECT_FALSE(throttle.OnPress(0x00000060u));
}

struct FilterCase {
  const char* what;
  InputEvent event;
  InputState state;
  InputDecision expected;
};

TEST(GameInputFilter, Decisions) {
  InputState forwarding;
  forwarding.forwardFunctionKeys = true;
  InputState framed;  // normal window whose band spans screen rows 101 .. 126
  framed.normalTop = 100;
  framed.bandHeight = 27;
  InputState maximized = framed;
  maximized.maximized = true;
  InputState fullScreen = framed;
  fullScreen.fullScreen = true;

  const FilterCase cases[] = {
      {"Enter", Key(InputKind::kKeyDown, kKeyEnter), {}, {InputAction::kDispatchOnly}},
      {"Escape", Key(InputKind::kKeyDown, kKeyEscape), {}, {InputAction::kDispatchOnly}},
      {"Alt+Enter", Key(InputKind::kSystemKeyDown, kKeyEnter), {}, {InputAction::kDispatchOnly}},
      {"F8", Key(InputKind::kKeyDown, kKeyF8), {}, {InputAction::kToggleFullScreen}},
      {"F8 forwarding", Key(InputKind::kKeyDown, kKeyF8, 5000), forwarding, {InputAction::kToggleFullScreen}},
      {"F5 not forwarding", Key(InputKind::kKeyDown, 0x74), {}, {InputAction::kDispatchOnly}},
      {"F1 forwarding", Key(InputKind::kKeyDown, kKeyF1, 5000), forwarding, {InputAction::kSendFunctionKey, 0}},
      {"F12 forwarding", Key(InputKind::kKeyDown, kKeyF12, 5000), forwarding, {InputAction::kSendFunctionKey, 11}},
      {"Alt+F4 forwarding", Key(InputKind::kSystemKeyDown, 0x73, 5000), forwarding, {InputAction::kSendFunctionKey, 3}},
      {"F13", Key(InputKind::kKeyDown, 0x7C, 5000), forwarding, {InputAction::kDialogKeys}},
      {"letter", Key(InputKind::kKeyDown, 'A'), forwarding, {InputAction::kDialogKeys}},
      {"key up", Key(InputKind::kKeyUp, kKeyF1), forwarding, {InputAction::kDialogKeys}},
      {"right down", Mouse(InputKind::kRightButtonDown, 5, 0), {}, {InputAction::kSendRightButtonDown}},
      {"right up", Mouse(InputKind::kRightButtonUp, 5, 7), {}, {InputAction::kSendRightButtonUp}},
      {"right above the screen", Mouse(InputKind::kRightButtonUp, 5, -1), {}, {InputAction::kSwallow}},
      {"double click in band", Mouse(InputKind::kLeftDoubleClick, 50, 101), framed, {InputAction::kMaximize}},
      {"double click in band maximized",
       Mouse(InputKind::kLeftDoubleClick, 50, 126),
       maximized,
       {InputAction::kRestoreNormal}},
      {"double click on band's top line",
       Mouse(InputKind::kLeftDoubleClick, 50, 100),
       framed,
       {InputAction::kDialogKeys}},
      {"double click below band", Mouse(InputKind::kLeftDoubleClick, 50, 127), framed, {InputAction::kDialogKeys}},
      {"double click full screen", Mouse(InputKind::kLeftDoubleClick, 50, 110), fullScreen, {InputAction::kDialogKeys}},
      {"other", Mouse(InputKind::kOther, 0, 0), forwarding, {InputAction::kDialogKeys}},
  };
  for (const FilterCase& c : cases) {
    GameInputFilter filter;
    EXPECT_EQ(filter.Filter(c.event, c.state), c.expected) << c.what;
  }
}

TEST(GameInputFilter, HeldFunctionKeyIsThrottledUntilARelease) {
  InputState forwarding;
  forwarding.forwardFunctionKeys = true;
  GameInputFilter filter;
  const InputDecision sent{InputAction::kSendFunctionKey, 4};
  const InputDecision held{InputAction::kDialogKeys};
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1000), forwarding), sent);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1030), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1201), forwarding), sent);
  // Alt+F4 within 200 ms of the last forwarded key takes the dialog's own way.
  EXPECT_EQ(filter.Filter(Key(InputKind::kSystemKeyDown, 0x73, 1250), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyUp, 0x74, 1260), forwarding), held);
  EXPECT_EQ(filter.Filter(Key(InputKind::kKeyDown, 0x74, 1270), forwarding), sent);
}

}  // namespace
