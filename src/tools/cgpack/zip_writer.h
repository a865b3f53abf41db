#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writes a ZIP archive into memory. Entries are deflated and carry a fixed time stamp,
// so the same inputs always give the same bytes.
class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool Add(const std::string& name, const std::vector<std::uint8_t>& content, bool deflate = true);
  bool AddDirectory(const std::string& name);  // an entry "name/" without content
  // Closes the archive and hands out its bytes; nullopt when any step failed.
  std::optional<std::vector<std::uint8_t>> Finish();

  // The I/O adapter's state; public for the adapter only.
  struct Sink {
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
  };

 private:
  Sink sink_;
  void* zip_ = nullptr;  // minizip's zipFile
  bool failed_ = false;
};
