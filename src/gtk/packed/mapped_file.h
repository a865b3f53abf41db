#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A whole file mapped read-only, kept for the life of the object.
class MappedFile {
 public:
  enum class Status { kMapped, kCannotOpen, kCannotMap };

  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  Status Map(const std::string& path);
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};
