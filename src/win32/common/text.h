#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every conversion between 8-bit text and UTF-16 in the Windows client goes through here.
// Core code works in UTF-8; the system's ANSI and OEM code pages appear only where a
// Windows interface or file format asks for them.

// Room of the buffer that ToWideText fills, in UTF-16 units including the terminator.
inline constexpr std::size_t kWideTextCapacity = 512;

// Converts 8-bit text to UTF-16: from UTF-8 when `utf8` is set, otherwise from the ANSI
// code page. The result lives in one buffer shared by all callers and is overwritten by
// the next call, so use or copy it at once; user-interface thread only. Null when `text`
// is null or its conversion does not fit the buffer.
const wchar_t* ToWideText(const char* text, bool utf8);

enum class CodePage { kUtf8, kAnsi, kOem };

// Converts `text` in `codePage` to UTF-16. Bytes that are not valid in the code page
// become U+FFFD (or the code page's own replacement), so some text always comes out.
std::wstring ToWide(std::string_view text, CodePage codePage);

// Converts UTF-16 to `codePage`. Characters the code page lacks become its default
// character; unpaired surrogates become U+FFFD in UTF-8.
std::string ToNarrow(std::wstring_view text, CodePage codePage);
