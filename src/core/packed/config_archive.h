#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The ZIP archive appended to the program file, opened in place: the archive is read
// straight from the caller's bytes (normally a read-only mapping of the whole file),
// which must stay valid for as long as the archive is open.
class ConfigArchive {
 public:
  enum class OpenResult { kOpened, kNothingAppended, kNotZip };

  ConfigArchive() = default;
  ConfigArchive(const ConfigArchive&) = delete;
  ConfigArchive& operator=(const ConfigArchive&) = delete;
  ~ConfigArchive();

  // Locates the archive behind the executable image in `file` and opens it.
  OpenResult Open(std::span<const std::uint8_t> file);
  bool IsOpen() const { return zip_ != nullptr; }

  // Offset of the archive in the file and its length (valid once opened).
  std::size_t start() const { return start_; }
  std::int32_t length() const { return length_; }

  // The whole uncompressed content of the entry named exactly `name` (case-sensitive).
  // An entry that is missing, cannot be inflated completely, fails its CRC or is too
  // large to allocate gives nullopt.
  std::optional<std::vector<std::uint8_t>> Extract(std::string_view name) const;

  // Names of all entries, in archive order.
  std::vector<std::string> ItemNames() const;

  // The memory range minizip reads from; public for the I/O adapter only.
  struct Memory {
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
  };

 private:
  void Close();

  Memory memory_;
  std::size_t start_ = 0;
  std::int32_t length_ = 0;
  void* zip_ = nullptr;  // minizip's unzFile
};
