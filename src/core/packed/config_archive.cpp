#include "core/packed/config_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/packed/appended_archive.h"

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
  const std::uint64_t hidden = memory->position < memory->floor ? std::min(count, memory->floor - memory->position) : 0;
  std::memset(buffer, 0, hidden);
  std::memcpy(static_cast<std::uint8_t*>(buffer) + hidden, memory->data + memory->position + hidden, count - hidden);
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

// The end-of-central-directory record of a ZIP archive in `range`, as minizip finds it:
// the last signature within the final 64 KiB (the longest comment the record can carry),
// never at the very first byte of the searched stretch.
struct EndRecord {
  std::size_t position = 0;
  bool complete = false;  // the record's 22 bytes lie inside the range
  std::uint32_t directorySize = 0;
  std::uint32_t directoryOffset = 0;
  std::uint16_t commentLength = 0;

  std::uint64_t End() const { return std::uint64_t{position} + 22 + commentLength; }
};

std::uint32_t ReadLe(const std::uint8_t* at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

std::optional<EndRecord> FindEndRecord(std::span<const std::uint8_t> range) {
  constexpr std::size_t kSearchBack = 0xFFFF;
  if (range.size() < 4) return std::nullopt;
  const std::size_t lowest = range.size() - std::min(range.size(), kSearchBack) + 1;
  for (std::size_t at = range.size() - 4 + 1; at-- > lowest;) {
    if (ReadLe(&range[at], 4) != 0x06054B50) continue;  // "PK\5\6"
    EndRecord record;
    record.position = at;
    record.complete = range.size() - at >= 22;
    if (record.complete) {
      record.directorySize = ReadLe(&range[at + 12], 4);
      record.directoryOffset = ReadLe(&range[at + 16], 4);
      record.commentLength = static_cast<std::uint16_t>(ReadLe(&range[at + 20], 2));
    }
    return record;
  }
  return std::nullopt;
}

// In a signed program the archive's end record must end where the certificate table
// begins; only fewer than eight zero bytes (the table's alignment) may lie in between.
bool EndsAtTable(std::span<const std::uint8_t> range, const std::optional<EndRecord>& record) {
  if (!record || !record->complete || record->End() > range.size()) return false;
  const std::size_t padding = range.size() - static_cast<std::size_t>(record->End());
  if (padding >= 8) return false;
  return std::all_of(range.end() - static_cast<std::ptrdiff_t>(padding), range.end(),
                     [](std::uint8_t b) { return b == 0; });
}

// True when the central directory's offset counts from the file's start rather than the
// archive's: read from the archive's start it would overlap the record, read from the
// file's start it lies inside the archive, before the record.
bool CountsFromFileStart(const std::optional<EndRecord>& record, std::size_t archiveStart) {
  if (!record || !record->complete) return false;
  const std::uint64_t directoryEnd = std::uint64_t{record->directoryOffset} + record->directorySize;
  return directoryEnd > record->position && record->directoryOffset >= archiveStart &&
         directoryEnd <= std::uint64_t{archiveStart} + record->position;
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
  const auto window = FindArchiveWindow(file.data(), file.size());
  if (!window) return OpenResult::kNothingAppended;
  // The file size is taken as a 32-bit value, as the program file format allows no more.
  const std::size_t end = std::min<std::size_t>(window->end, std::numeric_limits<std::int32_t>::max());
  if (window->start >= end) return OpenResult::kNothingAppended;

  const std::span<const std::uint8_t> range = file.subspan(window->start, end - window->start);
  const auto record = FindEndRecord(range);
  if (window->signedProgram && !EndsAtTable(range, record)) return OpenResult::kNotZip;

  start_ = window->start;
  length_ = static_cast<std::int32_t>(range.size());
  // minizip reads offsets relative to the start of the range it is given.
  const std::size_t base = CountsFromFileStart(record, start_) ? 0 : start_;
  memory_ = Memory{file.data() + base, end - base, start_ - base, 0};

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
  if (!CanRead({exactName, static_cast<std::uint16_t>(info.compression_method), (info.flag & 1) != 0})) {
    return std::nullopt;
  }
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

std::vector<ConfigArchive::Item> ConfigArchive::Items() const {
  std::vector<Item> items;
  auto* zip = static_cast<unzFile>(zip_);
  if (zip == nullptr) return items;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[1024];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    items.push_back({std::string(name, std::min<std::size_t>(info.size_filename, sizeof name - 1)),
                     static_cast<std::uint16_t>(info.compression_method), (info.flag & 1) != 0});
  }
  return items;
}

std::vector<std::string> ConfigArchive::ItemNames() const {
  std::vector<std::string> names;
  for (Item& item : Items()) names.push_back(std::move(item.name));
  return names;
}
