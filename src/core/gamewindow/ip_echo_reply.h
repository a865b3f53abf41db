#pragma once

#include <optional>
#include <string>
#include <string_view>

// The caller's public address in the reply of an IP-echo page: in the first line that
// holds both "[" and "]", the text between the first "[" and the first "]" (empty when the
// "]" comes first). Nothing when no line holds both. Lines end at "\n"; a "\r" before it
// belongs to the line ending.
std::optional<std::string> FindEchoedAddress(std::string_view reply);
