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

  // Locates the archive behind the executable image in `file` and opens it. In a signed
  // program (one with a certificate table) the archive must end where the table begins:
  // its end record ends exactly there, or is followed only by the few zero bytes that
  // align the table; nothing in or behind the table is read. The archive's offsets may
  // count from its own start or, as self-extracting archive tools adjust them, from the
  // start of the file; either way nothing before the archive's start is read.
  OpenResult Open(std::span<const std::uint8_t> file);
  bool IsOpen() const { return zip_ != nullptr; }

  // Offset of the archive in the file and its length up to the end of the file or the
  // certificate table (valid once opened).
  std::size_t start() const { return start_; }
  std::int32_t length() const { return length_; }

  // The whole uncompressed content of the entry named exactly `name` (case-sensitive).
  // An entry that is missing, cannot be inflated completely, fails its CRC or is too
  // large to allocate gives nullopt.
  std::optional<std::vector<std::uint8_t>> Extract(std::string_view name) const;

  // Names of all entries, in archive order.
  std::vector<std::string> ItemNames() const;

  struct Item {
    std::string name;
    std::uint16_t method = 0;  // the ZIP compression method
    bool encrypted = false;
  };
  // All entries with how they are packed, in archive order.
  std::vector<Item> Items() const;
  // Only stored (method 0) and deflated (method 8) entries without encryption are read;
  // Extract gives nullopt for any other.
  static bool CanRead(const Item& item) { return !item.encrypted && (item.method == 0 || item.method == 8); }

  // The memory range minizip reads from; public for the I/O adapter only.
  // The bytes before `floor` read as zeros: they lie before the archive.
  struct Memory {
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t floor = 0;
    std::uint64_t position = 0;
  };

 private:
  void Close();

  Memory memory_;
  std::size_t start_ = 0;
  std::int32_t length_ = 0;
  void* zip_ = nullptr;  // minizip's unzFile
};
