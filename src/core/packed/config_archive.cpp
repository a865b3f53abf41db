#include "packed/config_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "packed/appended_archive.h"

namespace {

// minizip I/O over a memory range. The "file" minizip opens is the range itself.
using Memory = ConfigArchive::Memory;

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) {
  auto* memory = static_cast<Memory*>(opaque);
  memory->position = 0;
  return memory;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* memory = static_cast<Memory*>(stream);
  const std::uint64_t available = memory->size - memory->position;
  const std::uint64_t count = std::min<std::uint64_t>(size, available);
  std::memcpy(buffer, memory->data + memory->position, count);
  memory->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
  return static_cast<Memory*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* memory = static_cast<Memory*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = memory->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = memory->size; break;
    default: return -1;
  }
  if (offset > memory->size - base) return -1;
  memory->position = base + offset;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) {
  return 0;
}
int ZCALLBACK ErrorMemory(voidpf, voidpf) {
  return 0;
}

// Deflate cannot expand data by more than about 1032 to 1, so an entry whose recorded
// size claims more is damaged; refusing it early avoids a huge allocation that could
// only end in a failed inflate.
bool PlausibleSize(const unz_file_info64& info) {
  if (info.compression_method == 0) return info.uncompressed_size == info.compressed_size;
  return info.uncompressed_size <= info.compressed_size * 1032 + 1024;
}

}  // namespace

ConfigArchive::~ConfigArchive() {
  Close();
}

void ConfigArchive::Close() {
  if (zip_ != nullptr) unzClose(static_cast<unzFile>(zip_));
  zip_ = nullptr;
}

ConfigArchive::OpenResult ConfigArchive::Open(std::span<const std::uint8_t> file) {
  Close();
  const auto start = FindAppendedArchive(file.data(), file.size());
  // The file size is taken as a 32-bit value, as the program file format allows no more.
  const auto fileSize =
      static_cast<std::int64_t>(std::min<std::size_t>(file.size(), std::numeric_limits<std::int32_t>::max()));
  if (!start || static_cast<std::int64_t>(*start) >= fileSize) return OpenResult::kNothingAppended;

  start_ = *start;
  length_ = static_cast<std::int32_t>(fileSize - static_cast<std::int64_t>(*start));
  memory_ = Memory{file.data() + start_, static_cast<std::uint64_t>(length_), 0};

  zlib_filefunc64_def io{};
  io.zopen64_file = OpenMemory;
  io.zread_file = ReadMemory;
  io.zwrite_file = WriteMemory;
  io.ztell64_file = TellMemory;
  io.zseek64_file = SeekMemory;
  io.zclose_file = CloseMemory;
  io.zerror_file = ErrorMemory;
  io.opaque = &memory_;
  // minizip wants a name to open; the adapter ignores it.
  zip_ = unzOpen2_64("memory", &io);
  return zip_ != nullptr ? OpenResult::kOpened : OpenResult::kNotZip;
}

std::optional<std::vector<std::uint8_t>> ConfigArchive::Extract(std::string_view name) const {
  auto* zip = static_cast<unzFile>(zip_);
  if (zip == nullptr) return std::nullopt;
  const std::string exactName(name);
  if (exactName.size() != std::strlen(exactName.c_str())) return std::nullopt;
  constexpr int kCaseSensitive = 1;
  if (unzLocateFile(zip, exactName.c_str(), kCaseSensitive) != UNZ_OK) return std::nullopt;

  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  if (!PlausibleSize(info) || info.uncompressed_size > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }

  std::vector<std::uint8_t> content;
  try {
    content.resize(static_cast<std::size_t>(info.uncompressed_size));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }

  if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
  std::size_t done = 0;
  bool complete = true;
  while (done < content.size()) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(content.size() - done, 1u << 20));
    const int read = unzReadCurrentFile(zip, content.data() + done, chunk);
    if (read <= 0) {
      complete = false;
      break;
    }
    done += static_cast<std::size_t>(read);
  }
  // Reading once more must find the end of the entry: an entry that inflates to
  // more than its recorded size is damaged.
  std::uint8_t extra = 0;
  if (complete && unzReadCurrentFile(zip, &extra, 1) != 0) complete = false;
  // Closing checks the CRC once the whole entry has been read.
  if (unzCloseCurrentFile(zip) != UNZ_OK) complete = false;
  if (!complete) return std::nullopt;
  return content;
}

std::vector<std::string> ConfigArchive::ItemNames() const {
  std::vector<std::string> names;
  auto* zip = static_cast<unzFile>(zip_);
  if (zip == nullptr) return names;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[1024];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    names.emplace_back(name, std::min<std::size_t>(info.size_filename, sizeof name - 1));
  }
  return names;
}
