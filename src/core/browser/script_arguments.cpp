/*
 * Splits a page call's colon-separated argument text into at most eight pieces, and separately
 * reverses them for the dispatch block. Callers split first, then reorder.
 */
#include "core/browser/script_arguments.h"

#include <algorithm>

std::vector<std::string> SplitScriptArguments(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t position = 0;
  // Empty text, or text made only of colons, gives an empty vector. A ninth piece is never read.
  while (pieces.size() < kMaxScriptArguments) {
    const std::size_t start = text.find_first_not_of(':', position);
    if (start == std::string_view::npos) break;
    // The min turns a missing ":" (npos) into the end of the text. "a::b:" gives "a", then "b",
    // then no start is found and the loop stops.
    const std::size_t end = std::min(text.find(':', start), text.size());
    pieces.emplace_back(text.substr(start, end - start));
    position = end;
  }
  return pieces;
}

std::vector<std::string> InDispatchOrder(std::vector<std::string> pieces) {
  // Example: {"a", "b", "c"} becomes {"c", "b", "a"}.
  std::reverse(pieces.begin(), pieces.end());
  return pieces;
}
