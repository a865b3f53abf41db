#include "win32/packed/mapped_file.h"

#include <utility>

MappedFile::~MappedFile() {
  Close();
}

MappedFile::Status MappedFile::Open(const wchar_t* path) {
  Close();
  file_ = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return Status::kCannotOpen;

  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file_, &size)) {
    Close();
    return Status::kCannotOpen;
  }

  // Size 0 maps the whole file; the system refuses it for an empty file.
  mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping_ == nullptr) {
    Close();
    return Status::kCannotCreateMapping;
  }

  // A file larger than the address space cannot have a view of all of it.
  const void* view =
      std::in_range<std::size_t>(size.QuadPart) ? MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0) : nullptr;
  if (view == nullptr) {
    Close();
    return Status::kCannotMapView;
  }
  bytes_ = {static_cast<const std::uint8_t*>(view), static_cast<std::size_t>(size.QuadPart)};
  return Status::kMapped;
}

void MappedFile::Close() {
  if (bytes_.data() != nullptr) UnmapViewOfFile(bytes_.data());
  bytes_ = {};
  if (mapping_ != nullptr) CloseHandle(mapping_);
  mapping_ = nullptr;
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}
