// Text that crosses between page script and the client: the argument text of a call into
// the page (cut, then split at ':'), and the numbered commands the page sends.
#include <string>
#include <vector>

#include "core/browser/script_arguments.h"
#include "core/gamewindow/page_call_text.h"
#include "core/gamewindow/page_commands.h"
#include "core/gamewindow/script_call.h"
#include "fuzz_support.h"

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts what the commands ask for and holds every link to its promised bound.
class Actions : public PageCommandActions {
 public:
  void EndGame() override {}
  void RestartProgram() override {}
  void ForwardFunctionKeys() override {}
  void SetButtonLink(int, std::string_view url) override { FUZZ_CHECK(url.size() < kPageLinkCapacity); }
  void ShowButton(int) override {}
  void ApplyServerInfo(std::string_view) override {}
  void SendClientIdentity() override {}
  void StartFlashing() override {}
  void EnterFullScreen() override {}
  void LeaveFullScreen() override {}
};

// A script call's arguments from the input's pieces: the first byte of each piece picks
// the kind, the rest is the text or the number.
std::vector<ScriptValue> Arguments(InputPieces& pieces) {
  std::vector<ScriptValue> arguments;
  for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
    const std::string rest(piece.substr(1));
    std::int32_t number = 0;
    for (char c : rest) number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) * 131 + c);
    switch (static_cast<unsigned char>(piece[0]) % 5) {
      case 0: arguments.push_back(ScriptValue::String(rest)); break;
      case 1: arguments.push_back(ScriptValue::Int(number)); break;
      case 2: arguments.push_back(ScriptValue::UInt(static_cast<std::uint32_t>(number))); break;
      case 3: arguments.push_back(ScriptValue::I4(number)); break;
      default: arguments.push_back(ScriptValue::Other()); break;
    }
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputPieces pieces(data, size);
  const std::string_view payload = pieces.Next();
  const std::string_view argumentText = pieces.Next();

  const std::string call = PageCallText(kPageCallFunctionKey, payload);
  FUZZ_CHECK(call.compare(0, 2, "6:") == 0);
  const std::string_view cut = std::string_view(call).substr(2);
  FUZZ_CHECK(cut.size() <= kPageCallPayloadLimit && payload.substr(0, cut.size()) == cut);
  // A cut ends on a character boundary.
  if (cut.size() < payload.size()) FUZZ_CHECK(!IsContinuationByte(payload[cut.size()]) || cut.empty());
  FUZZ_CHECK(PageCallText(kPageCallFunctionKey, std::nullopt) == "6");

  const std::vector<std::string> split = SplitScriptArguments(argumentText);
  FUZZ_CHECK(split.size() <= kMaxScriptArguments);
  std::size_t at = 0;
  for (const std::string& piece : split) {
    FUZZ_CHECK(!piece.empty() && piece.find(':') == std::string::npos);
    at = argumentText.find(piece, at);
    FUZZ_CHECK(at != std::string_view::npos);
    at += piece.size();
  }
  const std::vector<std::string> reversed = InDispatchOrder(split);
  FUZZ_CHECK(reversed.size() == split.size() && (split.empty() || reversed.front() == split.back()));

  const std::vector<ScriptValue> arguments = Arguments(pieces);
  Actions actions;
  RunPageCommand(arguments, actions);
  if (!arguments.empty()) CommandNumber(arguments.front());
  return 0;
}
