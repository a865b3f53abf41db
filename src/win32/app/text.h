#pragma once

#include <cstddef>

// Room of the buffer that ToWideText fills, in UTF-16 units including the terminator.
inline constexpr std::size_t kWideTextCapacity = 512;

// Converts 8-bit text to UTF-16: from UTF-8 when `utf8` is set, otherwise from the ANSI
// code page. The result lives in one buffer shared by all callers and is overwritten by
// the next call, so use or copy it at once; user-interface thread only. Null when `text`
// is null or its conversion does not fit the buffer.
const wchar_t* ToWideText(const char* text, bool utf8);
