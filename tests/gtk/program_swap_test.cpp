// The Linux in-place swap on real files: the new program in place and started with the old
// one's arguments, or, when a step fails, the folder exactly as it was.

#include "gtk/update/program_swap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Makes a fresh, uniquely named folder under the system temp directory and removes it, with
// everything in it, on destruction.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cg-swap-XXXXXX").string();
    // mkdtemp replaces the trailing six X characters in place, so the pattern has to be a writable
    // buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Write(const fs::path& path, const std::string& text,
           fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  std::ofstream(path, std::ios::binary) << text;
  // Permissions are set after writing. The default leaves the file without execute rights, which
  // is how the test writes its downloads; the old program gets kProgramPerms instead.
  fs::permissions(path, perms);
}

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

constexpr fs::perms kProgramPerms = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;

// A program that writes its arguments to the file "started" beside itself.
std::string ReportingProgram(const std::string& tag) {
  // The script writes started.tmp and then renames it to started, so a waiting test never reads a
  // half-written report. The tag line only makes the old and new contents differ.
  return "#!/bin/sh\n# " + tag + "\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/started.tmp\" && mv \"$(dirname " +
         "\"$0\")/started.tmp\" \"$(dirname \"$0\")/started\"\n";
}

TEST(ProgramSwap, PutsTheNewProgramInPlaceKeepsABackupAndStartsItWithTheSameArguments) {
  TempFolder root;
  const fs::path folder = root.path() / "game dir";
  fs::create_directory(folder);
  const fs::path program = folder / "gameclient";
  Write(program, ReportingProgram("old"), kProgramPerms);
  const fs::path download = root.path() / "4242client";
  Write(download, ReportingProgram("new"));

  // The report shows the new program receiving every argument but the first. "a b" arrives as one
  // argument, not split at the space.
  ASSERT_TRUE(SwapProgramFile(program.string(), download.string(), {"ignored", "/autorun", "a b"}));
  EXPECT_EQ(Read(program), ReportingProgram("new"));
  // The swapped-in program keeps the old program's permissions, even though the download had no
  // execute bit.
  EXPECT_EQ(fs::status(program).permissions(), kProgramPerms);
  EXPECT_EQ(Read(ProgramBackupPath(program.string())), ReportingProgram("old"));
  // Bounded wait for the started program's report.
  const fs::path started = folder / "started";
  // At most 200 waits of 25 ms, about five seconds in all.
  for (int i = 0; i < 200 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(Read(started), "/autorun|a b|");
  // No temporary file of the swap is left in the program's folder: only the program, the backup
  // under its fixed name, and the report.
  EXPECT_EQ(Names(folder), (std::set<std::string>{"gameclient", "Launcher_back_up.exe", "started"}));
}

TEST(ProgramSwap, AFailedStepLeavesTheFolderAsItWas) {
  struct Case {
    const char* what;
    const char* download;  // nullptr: there is none
  };
  const Case cases[] = {
      // The system cannot start it: the swap is undone after the start failed.
      {"the new program does not start", "#!/nonexistent/interpreter\n"},
      {"the download is missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path program = root.path() / "gameclient";
    Write(program, ReportingProgram("old"), kProgramPerms);
    const fs::path download = root.path() / "download";
    if (c.download != nullptr) Write(download, c.download);

    // Each failure makes the swap return false.
    EXPECT_FALSE(SwapProgramFile(program.string(), download.string(), {"gameclient"}));
    EXPECT_EQ(Read(program), ReportingProgram("old"));
    EXPECT_EQ(fs::status(program).permissions(), kProgramPerms);
    std::set<std::string> expected{"gameclient"};
    if (c.download != nullptr) expected.insert("download");
    // After a failure there is neither a backup nor a temporary file beside the program, and a
    // download that existed stays where it was.
    EXPECT_EQ(Names(root.path()), expected);
  }
}

}  // namespace
