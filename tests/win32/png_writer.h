#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "temp_dir.h"

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& p, std::ostream* out) {
  *out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// A PNG file of 8-bit RGBA pixels, `pixels` row by row from the top.
Bytes EncodePng(int width, int height, const std::vector<Rgba>& pixels);
