#pragma once

// Plain screen geometry shared by the window models. Rectangles are half-open: `right` and
// `bottom` lie just outside, as the window system counts them.

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of `size` with its top-left corner at (x, y).
inline Rect RectAt(int x, int y, Size size) {
  return {x, y, x + size.width, y + size.height};
}
