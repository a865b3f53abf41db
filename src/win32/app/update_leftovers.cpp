/*
 * Deletes named files from a folder. RemoveLeftover builds each path, skips anything absent or a
 * directory, clears read-only, then deletes. The two public functions supply either the leftover
 * list or the single backup name.
 */
#include "win32/app/update_leftovers.h"

#include <windows.h>

#include "core/app/update_leftover_names.h"
#include "win32/common/text.h"

namespace {

void RemoveLeftover(const std::wstring& directory, const char* name) {
  std::wstring path = directory;
  // A separator is added only when missing, so "C:\dir" and "C:\dir\" give the same path. An empty
  // directory leaves a bare name, relative to the current directory.
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  path += ToWide(name, CodePage::kUtf8);

  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    // The results of SetFileAttributesW and DeleteFileW are ignored, so a failure here is silent.
    SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  DeleteFileW(path.c_str());
}

}  // namespace

void RemoveUpdateLeftovers(const std::wstring& directory) {
  for (const char* name : kUpdateLeftoverNames) RemoveLeftover(directory, name);
}

void RemoveUpdateBackup(const std::wstring& programFolder) {
  if (!programFolder.empty()) RemoveLeftover(programFolder, kUpdateBackupName);
}
