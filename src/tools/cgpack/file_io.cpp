/*
 * Reads and writes whole files as byte vectors; a write goes first to a ".partial" file beside the
 * target, which is renamed over the target only once it is complete.
 */
#include "tools/cgpack/file_io.h"

#include <fstream>
#include <iterator>

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads up to end of file; bad() below separates a read error from the normal end.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  // The target's path with ".partial" appended, so out.exe is written as out.exe.partial; an
  // existing file of that name is truncated.
  temporary += ".partial";
  std::error_code failure;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, failure);
      return false;
    }
  }
  // The stream was closed when its scope ended, so the rename only moves a finished file; on
  // failure the temporary file is removed and the target is left as it was.
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}
