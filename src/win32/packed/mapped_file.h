#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

// A read-only mapping of a whole file. The file is opened for reading and shares read
// access only, so nobody can change it while it is mapped; the bytes are read through
// the mapping and never copied. Closed by the destructor.
class MappedFile {
 public:
  enum class Status { kMapped, kCannotOpen, kCannotCreateMapping, kCannotMapView };

  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Maps the file at `path`, releasing any file mapped before. Anything but kMapped
  // leaves the object empty. An empty file cannot be mapped (kCannotCreateMapping).
  Status Open(const wchar_t* path);

  // The file's bytes; empty unless Open succeeded.
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  void Close();

  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  std::span<const std::uint8_t> bytes_;
};
