#pragma once

#include <cstdint>

// Size bounds of the update downloads: anything larger is refused and deleted.
inline constexpr std::uint64_t kMaxVersionFileBytes = 4 * 1024;
inline constexpr std::uint64_t kUpdateSignatureBytes = 64;
inline constexpr std::uint64_t kMaxProgramBytes = 64ull * 1024 * 1024;

// The program is 64 MiB at most: the client with its packed artwork is a few MB, so this
// leaves room for any distribution while a server that sends without end fills neither the
// disk nor the time of the update check.

// The signature check reads the downloaded program in pieces of this size, never whole.
inline constexpr std::uint64_t kSignatureReadPieceBytes = 64 * 1024;
