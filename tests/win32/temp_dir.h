#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/bytes.h"

Bytes ReadFileBytes(const std::filesystem::path& path);

// A fresh directory under the system's temporary folder, removed with its content when
// the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file `name` in this directory and gives its path.
  std::filesystem::path Write(const std::wstring& name, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

// The client program of this build.
std::filesystem::path ClientProgramPath();
