// The client packed, signed, and then given a second archive inside its certificate table
// (whose lengths the signature does not cover): the program still verifies, and must read
// only the archive its signature covers.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "client_run.h"
#include "temp_dir.h"

namespace {

std::filesystem::path BesideTests(const char* name) {
  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  return std::filesystem::path(self).parent_path() / name;
}

TEST(SignedProgram, ReadsTheArchiveItsSignatureCoversNotOneStuffedIntoItsCertificateTable) {
  TempDir dir;
  // The signed archive lacks the launcher picture; the stuffed one is complete.
  const ClientRun stuffed = RunClient({dir.Write(L"stuffed.exe", ReadFileBytes(BesideTests("stuffed_client.exe")))});
  EXPECT_FALSE(stuffed.launcherShown);
  ASSERT_TRUE(stuffed.box.has_value());
  EXPECT_EQ(stuffed.box->Texts(), std::vector<std::wstring>{L"读取图片失败"});
  EXPECT_EQ(stuffed.exitCode, 0u);

  // Where an archive belongs, behind the plain program, the stuffed one starts the launcher.
  const Bytes theirs = Concat(ReadFileBytes(ClientProgramPath()), ReadFileBytes(BesideTests("stuffed_archive.zip")));
  const ClientRun plain = RunClient({dir.Write(L"theirs.exe", theirs)});
  EXPECT_TRUE(plain.launcherShown);
  EXPECT_FALSE(plain.box.has_value());
}

}  // namespace
