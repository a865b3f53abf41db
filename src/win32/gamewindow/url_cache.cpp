#include "win32/gamewindow/url_cache.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <wininet.h>

#include <vector>

namespace {

// An entry buffer that grows to what the cache asks for.
struct EntryBuffer {
  std::vector<unsigned char> bytes;
  DWORD size = 0;

  INTERNET_CACHE_ENTRY_INFOW* entry() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(bytes.data()); }
  void Grow() { bytes.assign(size, 0); }
};

}  // namespace

void ClearUrlCache() {
  EntryBuffer buffer;
  HANDLE search = FindFirstUrlCacheEntryW(nullptr, nullptr, &buffer.size);
  if (search != nullptr) {
    // An entry fits no empty buffer; were one found, there is nothing sound to do with it.
    FindCloseUrlCache(search);
    return;
  }
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
  buffer.Grow();
  search = FindFirstUrlCacheEntryW(nullptr, buffer.entry(), &buffer.size);
  if (search == nullptr) return;
  DeleteUrlCacheEntryW(buffer.entry()->lpszSourceUrlName);
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.bytes.size());
    if (FindNextUrlCacheEntryW(search, buffer.entry(), &size)) {
      DeleteUrlCacheEntryW(buffer.entry()->lpszSourceUrlName);
      continue;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    buffer.size = size;
    buffer.Grow();
    size = buffer.size;
    if (!FindNextUrlCacheEntryW(search, buffer.entry(), &size)) break;
    DeleteUrlCacheEntryW(buffer.entry()->lpszSourceUrlName);
  }
  FindCloseUrlCache(search);
}
