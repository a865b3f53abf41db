/*
 * Tests how the Win32 start-up finds its own program file and reads a configuration appended to it
 * as a ZIP archive. Each case writes a file into a TempDir from the client program of this build,
 * optionally followed by extra bytes or an archive from ZipOf. It then calls
 * LoadConfigurationFromProgramFile and compares both its result and every message given to the
 * failure reporter. A second test maps the test program's own file, which has nothing appended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/packed/startup_messages.h"
#include "temp_dir.h"
#include "tools/cgpack/zip_writer.h"
#include "win32/common/process.h"

namespace {

// Builds a one-entry archive in memory; value() throws if the writer fails, so a broken archive
// stops the test at setup instead of being tested as garbage.
Bytes ZipOf(const std::string& name, const std::string& content) {
  ZipWriter zip;
  zip.Add(name, ToBytes(content));
  return zip.Finish().value();
}

// A Windows executable starts with the bytes 'M' and 'Z', so checking them shows the path names a
// program image and not just any existing file.
TEST(OwnProgramPath, NamesTheRunningProgramsFile) {
  const std::optional<std::wstring> path = OwnProgramPath();
  ASSERT_TRUE(path.has_value());
  const Bytes bytes = ReadFileBytes(*path);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 'M');
  EXPECT_EQ(bytes[1], 'Z');
}

// The start-up steps over real files, with the client program of this build as the image.
TEST(LoadConfigurationFromProgramFile, ReportsTheFailuresOfEachStep) {
  TempDir dir;
  const Bytes program = ReadFileBytes(ClientProgramPath());
  struct Case {
    const char* what;
    std::filesystem::path path;
    bool loaded;
    std::vector<std::string> shown;
  };
  // A missing file fails with no message at all, while each other failing case expects exactly one
  // message from the step where it stops; only the appended archive loads.
  const Case cases[] = {
      {"missing file", dir.path() / L"missing.exe", false, {}},
      {"empty file", dir.Write(L"empty.exe", {}), false, {kMsgCreateMapFile}},
      {"nothing appended", dir.Write(L"bare.exe", program), false, {kMsgNothingAppended}},
      {"not a ZIP archive", dir.Write(L"garbage.exe", Concat(program, Bytes(300, 0x5A))), false, {kMsgOpenZip}},
      {"packed",
       dir.Write(L"packed.exe", Concat(program, ZipOf("config/cg.txt", "[global]\nlinkCount=1\n"))),
       true,
       {}},
  };
  // A fresh MappedFile and LauncherConfig per case, so no mapping or message of an earlier case
  // carries into the next.
  for (const Case& c : cases) {
    MappedFile programFile;
    LauncherConfig config;
    std::vector<std::string> shown;
    // Collects the reported messages in order so the exact sequence can be compared.
    config.SetFailureReporter([&](const char* message) { shown.emplace_back(message); });
    EXPECT_EQ(LoadConfigurationFromProgramFile(c.path.c_str(), programFile, config), c.loaded) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

TEST(LoadConfigurationFromProgramFile, ReadsTheRunningProgramsOwnFile) {
  // The running image is mapped by the system already; mapping it again must work.
  MappedFile programFile;
  LauncherConfig config;
  std::vector<std::string> shown;
  config.SetFailureReporter([&](const char* message) { shown.emplace_back(message); });
  // The test executable has no archive appended, so it must get past mapping and stop at
  // kMsgNothingAppended.
  EXPECT_FALSE(LoadConfigurationFromProgramFile(OwnProgramPath().value().c_str(), programFile, config));
  EXPECT_EQ(shown, std::vector<std::string>{kMsgNothingAppended});
}

}  // namespace
