#pragma once

#include <cstdint>
#include <span>

// The largest picture stored as PNG in an icon file (.ico): its bytes inside `icon`, or an
// empty span when the file holds none or is damaged. The Linux client writes it out as
// the picture of its desktop launchers; the Windows client's resource is the same file.
std::span<const std::uint8_t> LargestPngInIcon(std::span<const std::uint8_t> icon);
