/*
 * Maps a whole file read-only and private, keeping the view until the object is destroyed; bytes()
 * is empty until Map succeeds.
 */
#include "gtk/packed/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile() {
  if (data_ != nullptr) munmap(const_cast<std::uint8_t*>(data_), size_);
}

MappedFile::Status MappedFile::Map(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::kCannotOpen;
  struct stat info {};
  // An empty file is refused as well, since mmap cannot map zero bytes; a failed fstat and an
  // empty file both report kCannotMap.
  if (fstat(fd, &info) != 0 || info.st_size <= 0) {
    close(fd);
    return Status::kCannotMap;
  }
  void* view = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps the file's contents reachable
  if (view == MAP_FAILED) return Status::kCannotMap;
  data_ = static_cast<const std::uint8_t*>(view);
  size_ = static_cast<std::size_t>(info.st_size);
  return Status::kMapped;
}
