/*
 * Adapts minizip to write into a memory vector. The constructor hands minizip callbacks whose
 * opaque pointer is sink_. OpenSink returns that pointer as the stream, so every read, write, seek
 * and tell works on the same Sink. failed_ sticks once set: later Adds do nothing, and Finish
 * returns nullopt.
 */
#include "tools/cgpack/zip_writer.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace {

using Sink = ZipWriter::Sink;

voidpf ZCALLBACK OpenSink(voidpf opaque, const void*, int) {
  return opaque;
}

uLong ZCALLBACK ReadSink(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* sink = static_cast<Sink*>(stream);
  // A position past the end leaves nothing available, so the read returns 0.
  const std::uint64_t available = sink->bytes.size() - std::min<std::uint64_t>(sink->position, sink->bytes.size());
  const std::uint64_t count = std::min<std::uint64_t>(size, available);
  std::memcpy(buffer, sink->bytes.data() + sink->position, count);
  sink->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteSink(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* sink = static_cast<Sink*>(stream);
  // Writes grow the vector. A gap left by seeking past the end is zero-filled by resize.
  if (sink->position + size > sink->bytes.size()) sink->bytes.resize(sink->position + size);
  std::memcpy(sink->bytes.data() + sink->position, buffer, size);
  sink->position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellSink(voidpf, voidpf stream) {
  return static_cast<Sink*>(stream)->position;
}

long ZCALLBACK SeekSink(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* sink = static_cast<Sink*>(stream);
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: sink->position = offset; return 0;
    case ZLIB_FILEFUNC_SEEK_CUR: sink->position += offset; return 0;
    case ZLIB_FILEFUNC_SEEK_END: sink->position = sink->bytes.size() + offset; return 0;
    default: return -1;
  }
}

// Nothing to release, and the sink never enters an error state.
int ZCALLBACK CloseSink(voidpf, voidpf) {
  return 0;
}
int ZCALLBACK ErrorSink(voidpf, voidpf) {
  return 0;
}

// A constant time stamp, so an entry's bytes depend only on its name and content.
zip_fileinfo FixedTimeInfo() {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 2020;
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  return info;
}

}  // namespace

ZipWriter::ZipWriter() {
  zlib_filefunc64_def io{};
  io.zopen64_file = OpenSink;
  io.zread_file = ReadSink;
  io.zwrite_file = WriteSink;
  io.ztell64_file = TellSink;
  io.zseek64_file = SeekSink;
  io.zclose_file = CloseSink;
  io.zerror_file = ErrorSink;
  io.opaque = &sink_;
  // The name reaches only OpenSink, which ignores it.
  zip_ = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &io);
  failed_ = zip_ == nullptr;
}

// Closes an archive whose Finish was never called; its bytes are dropped.
ZipWriter::~ZipWriter() {
  if (zip_ != nullptr) zipClose(static_cast<zipFile>(zip_), nullptr);
}

bool ZipWriter::Add(const std::string& name, const std::vector<std::uint8_t>& content, bool deflate) {
  if (failed_) return false;
  auto* zip = static_cast<zipFile>(zip_);
  const zip_fileinfo info = FixedTimeInfo();
  // Stored entries use method 0 and level 0.
  const int method = deflate ? Z_DEFLATED : 0;
  const int level = deflate ? Z_BEST_COMPRESSION : 0;
  if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                            content.size() >= 0xFFFFFFFFu) != ZIP_OK) {
    failed_ = true;
    return false;
  }
  if (!content.empty() && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) != ZIP_OK) {
    failed_ = true;
  }
  // The entry is closed even after a failed write.
  if (zipCloseFileInZip(zip) != ZIP_OK) failed_ = true;
  return !failed_;
}

bool ZipWriter::AddDirectory(const std::string& name) {
  return Add(name + "/", {}, false);
}

// zip_ is cleared so the destructor does not close again, and a second Finish returns nullopt.
std::optional<std::vector<std::uint8_t>> ZipWriter::Finish() {
  if (zip_ == nullptr) return std::nullopt;
  const int closed = zipClose(static_cast<zipFile>(zip_), nullptr);
  zip_ = nullptr;
  if (failed_ || closed != ZIP_OK) return std::nullopt;
  // The bytes are moved out, leaving the sink empty.
  return std::move(sink_.bytes);
}
