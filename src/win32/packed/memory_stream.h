#pragma once

#include <objidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <span>

// A stream over a copy of `bytes` in a movable global memory block. The stream owns the
// block and frees it with its last reference, so whoever reads the stream (a GDI+ bitmap)
// keeps the memory alive. Null when the block or the stream cannot be made.
Microsoft::WRL::ComPtr<IStream> CreateMemoryStream(std::span<const std::uint8_t> bytes);
