#pragma once

#include <optional>
#include <string>
#include <string_view>

// The launcher's page hands over the game address by navigating to the distribution's
// marker (`gameheader`) followed by the address. Looks for the first occurrence of
// `marker` in `url`, byte for byte: none gives nullopt and the navigation is left alone.
// A marker that starts the address is removed and the rest is the game address; one that
// lies further in leaves the whole address, marker included. An empty marker matches
// every address and hands it over whole. The address is cut as FitGameUrl cuts it.
std::optional<std::string> CaptureGameUrl(std::string_view url, std::string_view marker);

// `url` as the game window holds it: its first kGameUrlCapacity - 1 bytes.
std::string FitGameUrl(std::string_view url);
