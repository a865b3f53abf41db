/*
 * PrintTo overloads that googletest finds for Point, Size and Rect, so failed comparisons print
 * coordinates rather than raw bytes.
 */
#pragma once

// Readable geometry in test failure messages.

#include <ostream>

#include "core/launcher/geometry.h"

inline void PrintTo(const Point& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
  *os << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
