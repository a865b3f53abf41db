#pragma once

#include <string>
#include <string_view>
#include <vector>

// A call into page script passes at most this many arguments.
inline constexpr std::size_t kMaxScriptArguments = 8;

// Splits the argument text of a page call at every ':' the way strtok does: runs of
// separators count as one, and leading or trailing separators give no empty argument.
// Only the first kMaxScriptArguments pieces are kept.
std::vector<std::string> SplitScriptArguments(std::string_view text);

// The pieces in the order a dispatch call's argument block holds them: last piece first,
// so that the page function receives the first piece as its first argument.
std::vector<std::string> InDispatchOrder(std::vector<std::string> pieces);
