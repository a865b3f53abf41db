// The page's server command: "number,name" read into the title and the server number.
#include "core/gamewindow/server_info.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputPieces pieces(data, size);
  const std::string_view title = pieces.Next();
  const std::string_view text = pieces.Next();

  const ServerInfo info = ReadServerInfo(title, text);
  FUZZ_CHECK(info.titleText.size() > title.size() && info.titleText.compare(0, title.size(), title) == 0);
  FUZZ_CHECK(info.titleText[title.size()] == '-');
  const std::string_view name = std::string_view(info.titleText).substr(title.size() + 1);
  const std::size_t comma = text.find(',');
  FUZZ_CHECK(info.serverNumber.has_value() == (comma != std::string_view::npos && comma > 0));
  FUZZ_CHECK(name == (info.serverNumber ? text.substr(comma + 1) : text));
  // Each call starts again from the configured title.
  const ServerInfo again = ReadServerInfo(title, text);
  FUZZ_CHECK(again.titleText == info.titleText && again.serverNumber == info.serverNumber);
  return 0;
}
