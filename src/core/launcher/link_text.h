#pragma once

#include <string>
#include <string_view>

// A button link as configured: cg.txt cannot hold "&" comfortably in a value, so a
// link's query is written with ";" and every ";" becomes "&" here. Nothing else changes.
std::string LinkFromConfigText(std::string_view text);

// Whether `url` may be handed to the system's opener: only an http or https address
// (scheme in any letter case) with a host. File paths, other schemes, "_blank" and
// anything holding blanks, quotes or control characters are refused, so that a link
// can neither start a program nor smuggle arguments to the browser.
bool IsOpenableLink(std::string_view url);
