#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The text of a fixed-size configuration field, never read past the field's end even
// when it lacks a terminator.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, std::find(field, field + N, '\0'));
}
