/*
 * Checks that RemoveUpdateLeftovers, given a folder path, deletes the files Launcher_back_up.exe
 * and Launcher_update.bat in it whatever their content or attributes. A file whose name only
 * begins with one of those names stays. An entry that cannot be deleted is skipped without
 * stopping the other deletion, and an empty or missing folder is also accepted.
 */
#include "win32/app/update_leftovers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "temp_dir.h"

namespace {

// Read-only and hidden system attributes must not stop either deletion; each case gets its own
// TempDir.
TEST(RemoveUpdateLeftovers, DeletesBothLeftoversWhateverTheyHold) {
  struct Case {
    const char* what;
    Bytes content;
    DWORD attributes;
  };
  const Case cases[] = {
      {"empty", {}, FILE_ATTRIBUTE_NORMAL},
      {"a program", Concat(ToBytes("MZ"), Bytes(4096, 0x90)), FILE_ATTRIBUTE_NORMAL},
      {"a script", ToBytes("@echo off\r\nping 127.0.0.1\r\n"), FILE_ATTRIBUTE_NORMAL},
      {"read-only", ToBytes("old"), FILE_ATTRIBUTE_READONLY},
      {"hidden system file", ToBytes("old"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const wchar_t* name : {L"Launcher_back_up.exe", L"Launcher_update.bat"}) {
      // Attributes are set after the content is written, and a failure to set them stops the loop.
      ASSERT_TRUE(SetFileAttributesW(dir.Write(name, c.content).c_str(), c.attributes));
    }
    // Shares a leftover's name as a prefix, so it shows that only the exact names are deleted.
    const auto bystander = dir.Write(L"Launcher_update.bat.old", ToBytes("keep"));

    RemoveUpdateLeftovers(dir.path().wstring());

    EXPECT_FALSE(std::filesystem::exists(dir.path() / L"Launcher_back_up.exe"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / L"Launcher_update.bat"));
    EXPECT_TRUE(std::filesystem::exists(bystander));
  }
}

TEST(RemoveUpdateLeftovers, LeavesWhatCannotBeDeletedAndGoesOn) {
  TempDir dir;
  // A folder of the first name cannot be deleted as a file; the second still goes.
  std::filesystem::create_directory(dir.path() / L"Launcher_back_up.exe");
  // The file inside keeps the folder non-empty.
  dir.Write(L"Launcher_back_up.exe\\inside.txt", ToBytes("x"));
  dir.Write(L"Launcher_update.bat", ToBytes("x"));

  RemoveUpdateLeftovers(dir.path().wstring());

  EXPECT_TRUE(std::filesystem::exists(dir.path() / L"Launcher_back_up.exe" / L"inside.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / L"Launcher_update.bat"));
  // Nothing there at all is no failure either.
  RemoveUpdateLeftovers(dir.path().wstring());
  // A folder that does not exist; the call only has to return.
  RemoveUpdateLeftovers((dir.path() / L"missing").wstring());
}

}  // namespace
