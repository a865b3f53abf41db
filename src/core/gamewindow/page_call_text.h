#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Codes of the calls the game window makes on the page's function "ClientCallJs".
inline constexpr int kPageCallRightButtonDown = 2;
inline constexpr int kPageCallRightButtonUp = 3;
inline constexpr int kPageCallIdentity = 5;
inline constexpr int kPageCallFunctionKey = 6;

// The page function the game window calls.
inline constexpr const char* kPageCallFunction = "ClientCallJs";

// A payload is cut to this many bytes.
inline constexpr std::size_t kPageCallPayloadLimit = 63;

// The argument text of one page call: the code in decimal and, with a payload, ":" and
// the payload's first 63 bytes. A cut never splits a UTF-8 character: the page would
// otherwise receive a broken last character. The text is split at every ":" into the page
// function's string arguments.
std::string PageCallText(int code, std::optional<std::string_view> payload);

// The payload of the right-button calls: the screen point as "x,y".
std::string PointPayload(int x, int y);
