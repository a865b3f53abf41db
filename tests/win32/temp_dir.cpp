/*
 * File helpers for the tests: reading a whole file, a TempDir that creates a unique folder in the
 * temporary path and deletes it with its content on destruction, writing files into it, and
 * locating the client program next to the test executable.
 */
#include "temp_dir.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "win32/common/process.h"

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Throws instead of returning empty bytes, so an unreadable file never passes as an empty one.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::TempDir() {
  // The process id keeps test processes apart and the static serial keeps one process's TempDirs
  // apart; create_directory returns false when the name exists, so the loop tries the next serial.
  static int serial = 0;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  do {
    path_ = base / ("cg-win32-tests-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing; a failed removal is left as it is.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::wstring& name, const Bytes& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Checked after writing, so a failed open or a short write both throw; an existing file is
  // overwritten.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::filesystem::path ClientProgramPath() {
  const std::optional<std::wstring> self = OwnProgramPath();
  if (!self) throw std::runtime_error("no path of the test program");
  // CG_CLIENT_FROM_TESTS is resolved against the test program's folder, and lexically_normal folds
  // "." and ".." without touching the file system.
  return (std::filesystem::path(*self).parent_path() / CG_CLIENT_FROM_TESTS).lexically_normal();
}
