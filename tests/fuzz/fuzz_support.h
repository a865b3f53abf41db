#pragma once

// What the fuzz targets share: a check that ends the run with a finding, and a way to cut
// one input into several texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken promise of the code under test is a finding, like a crash.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

// Hands out the input piece by piece: each piece ends at the next byte 0xFF (not part of
// the piece), the last one at the end of the input. Seeds separate their texts this way.
class InputPieces {
 public:
  InputPieces(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  std::string_view Next() {
    const std::size_t end = rest_.find('\xFF');
    const std::string_view piece = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    return piece;
  }

 private:
  std::string_view rest_;
};
