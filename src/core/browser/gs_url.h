#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The GS page's address: the configured `gsurl` pattern with its first "%d" replaced by
// the server number in decimal. Everything else of the pattern, a second "%d" or any other
// "%" sequence included, stays as written; the operator's text never reaches a formatter.
std::string GsPageUrl(std::string_view pattern, std::int32_t serverNumber);
