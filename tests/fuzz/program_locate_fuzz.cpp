// Locating the archive in a program file of any shape (PE with or without a certificate
// table, ELF), opening it and reading every entry; and the check's count of the bytes a
// signature does not cover.
#include <set>
#include <string>

#include "core/packed/appended_archive.h"
#include "core/packed/config_archive.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto imageEnd = FindAppendedArchive(data, size);
  if (imageEnd) FUZZ_CHECK(*imageEnd <= size);

  const auto table = FindCertificateTable(data, size);
  const auto window = FindArchiveWindow(data, size);
  if (window) {
    FUZZ_CHECK(imageEnd && window->start == *imageEnd);
    FUZZ_CHECK(window->start <= window->end && window->end <= size);
    FUZZ_CHECK(window->signedProgram == table.has_value());
    if (table) FUZZ_CHECK(window->end == table->offset);
  }
  if (table) {
    const auto beyond = BytesBeyondCertificates(data, size, *table);
    FUZZ_CHECK(beyond.has_value() == (table->offset <= size));
    if (beyond) FUZZ_CHECK(*beyond <= size - table->offset);
  }

  ConfigArchive archive;
  if (archive.Open(std::span<const std::uint8_t>(data, size)) == ConfigArchive::OpenResult::kOpened) {
    // Nothing in or behind a certificate table is part of the archive.
    FUZZ_CHECK(window && archive.start() == window->start);
    FUZZ_CHECK(archive.start() + static_cast<std::size_t>(archive.length()) <= window->end);
    FUZZ_CHECK(archive.length() > 0);
    // An entry is found by its name, so only the first of equal names is the one read.
    std::set<std::string> seen;
    for (const ConfigArchive::Item& item : archive.Items()) {
      const auto content = archive.Extract(item.name);
      if (content && seen.insert(item.name).second) FUZZ_CHECK(ConfigArchive::CanRead(item));
    }
  }
  return 0;
}
