#pragma once

#include <cstdint>
#include <vector>

// True when `program` is a PE image whose certificate table (data directory 4) is in use:
// the program carries an Authenticode signature. Appending to such a file breaks the
// signature's coverage and dropping the appended bytes drops the signature.
bool HasAuthenticodeSignature(const std::vector<std::uint8_t>& program);
