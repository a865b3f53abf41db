#pragma once

#include <cstdint>

// Size bounds of the update downloads: anything larger is refused and deleted.
inline constexpr std::uint64_t kMaxVersionFileBytes = 4 * 1024;
inline constexpr std::uint64_t kUpdateSignatureBytes = 64;
inline constexpr std::uint64_t kMaxProgramBytes = 64ull * 1024 * 1024;
