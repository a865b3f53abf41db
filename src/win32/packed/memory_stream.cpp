#include "win32/packed/memory_stream.h"

#include <cstring>

Microsoft::WRL::ComPtr<IStream> CreateMemoryStream(std::span<const std::uint8_t> bytes) {
  // A block of size 0 cannot be locked; the stream's size is set to the exact length below.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (block == nullptr) return nullptr;
  void* memory = GlobalLock(block);
  if (memory == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  if (!bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
  GlobalUnlock(block);

  Microsoft::WRL::ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  // The block may be larger than asked for, and the stream starts as long as the block.
  ULARGE_INTEGER size{};
  size.QuadPart = bytes.size();
  if (FAILED(stream->SetSize(size))) return nullptr;
  return stream;
}
