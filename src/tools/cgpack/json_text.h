#pragma once

#include <string>
#include <string_view>

// `bytes` as a JSON string literal, quotes included. Bytes that are not part of valid
// UTF-8 become U+FFFD; control characters (C0, DEL and C1) are escaped.
std::string JsonString(std::string_view bytes);

// `bytes` made safe to print on a terminal: control characters and bytes that are not
// part of valid UTF-8 are written as escapes (\x1b for a byte, \u009b for a C1 control
// character), so that text from an archive cannot move the cursor, recolour or rewrite
// what the operator reads. Everything else is kept as it is.
std::string PrintableText(std::string_view bytes);
