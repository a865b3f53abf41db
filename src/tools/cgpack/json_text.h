#pragma once

#include <string>
#include <string_view>

// `bytes` as a JSON string literal, quotes included. Bytes that are not part of valid
// UTF-8 become U+FFFD; control characters are escaped.
std::string JsonString(std::string_view bytes);
