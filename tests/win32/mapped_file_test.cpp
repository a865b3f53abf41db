/*
 * Tests MappedFile against real files in a temporary directory: that it maps exact bytes, reports
 * which Windows step failed, and how it shares the file with other handles. OtherHandle plays
 * another program holding the file, and CanOpenForWriting probes whether a writer could get in
 * now. The probe shows whether MappedFile still holds a file after it reopens, fails, or is
 * destroyed.
 */
#include "win32/packed/mapped_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "temp_dir.h"

// Failure messages name the status.
void PrintTo(MappedFile::Status status, std::ostream* out) {
  // Indexed by the enum's value, so this order must follow the declaration order of
  // MappedFile::Status.
  constexpr const char* kNames[] = {"kMapped", "kCannotOpen", "kCannotCreateMapping", "kCannotMapView"};
  *out << kNames[static_cast<int>(status)];
}

namespace {

using Status = MappedFile::Status;

// Another handle on a file, as another program would hold it.
class OtherHandle {
 public:
  OtherHandle(const std::filesystem::path& path, DWORD access, DWORD share)
      : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OtherHandle() {
    if (is_open()) CloseHandle(handle_);
  }
  OtherHandle(const OtherHandle&) = delete;
  OtherHandle& operator=(const OtherHandle&) = delete;

  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

bool CanOpenForWriting(const std::filesystem::path& path) {
  return OtherHandle(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).is_open();
}

// Every byte value, and a length that is not a whole number of pages.
Bytes SampleContent() {
  Bytes content(70001);
  // Adding i / 256 shifts each block of 256 by one, so the sequence does not repeat every 256
  // bytes: i = 255 gives 255, but i = 256 gives 257, which wraps to 1.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i + i / 256);
  return content;
}

TEST(MappedFile, MapsTheFilesExactBytes) {
  TempDir dir;
  const Bytes content = SampleContent();
  const auto path = dir.Write(L"data.bin", content);

  MappedFile file;
  ASSERT_EQ(file.Open(path.c_str()), Status::kMapped);
  EXPECT_EQ(file.bytes().size(), content.size());
  EXPECT_TRUE(std::ranges::equal(file.bytes(), content));
}

TEST(MappedFile, TellsWhichStepFailed) {
  TempDir dir;
  struct Case {
    const char* what;
    std::filesystem::path path;
    Status expected;
  };
  const Case cases[] = {
      {"missing file", dir.path() / L"missing.bin", Status::kCannotOpen},
      {"directory", dir.path(), Status::kCannotOpen},
      {"empty file", dir.Write(L"empty.bin", {}), Status::kCannotCreateMapping},
  };
  for (const Case& c : cases) {
    MappedFile file;
    // Opening a directory by CreateFileW without backup semantics fails. An empty file opens, but
    // a mapping of zero length cannot be made, which separates the second step from the first.
    EXPECT_EQ(file.Open(c.path.c_str()), c.expected) << c.what;
    EXPECT_TRUE(file.bytes().empty()) << c.what;
  }
}

TEST(MappedFile, SharesTheFileWithReadersOnly) {
  TempDir dir;
  const Bytes content = ToBytes("shared");
  const auto path = dir.Write(L"shared.bin", content);
  struct Case {
    const char* what;
    DWORD access;
    DWORD share;
    Status expected;
  };
  const Case cases[] = {
      {"reader sharing reading", GENERIC_READ, FILE_SHARE_READ, Status::kMapped},
      {"reader sharing reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, Status::kMapped},
      {"writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, Status::kCannotOpen},
      {"reader sharing nothing", GENERIC_READ, 0, Status::kCannotOpen},
  };
  // The cases pin the sharing MappedFile asks for. It needs only read access, so a reader sharing
  // reading lets it in. It does not share writing, so an open writer blocks it, and a reader
  // sharing nothing blocks everyone.
  for (const Case& c : cases) {
    // Declared before file, so in each pass the mapping is destroyed first and then this handle.
    const OtherHandle other(path, c.access, c.share);
    ASSERT_TRUE(other.is_open()) << c.what;
    MappedFile file;
    EXPECT_EQ(file.Open(path.c_str()), c.expected) << c.what;
    if (c.expected == Status::kMapped) {
      EXPECT_TRUE(std::ranges::equal(file.bytes(), content)) << c.what;
    }
  }
}

TEST(MappedFile, WhileMappedOthersMayReadButNotWrite) {
  TempDir dir;
  const auto path = dir.Write(L"program.exe", ToBytes("program"));
  MappedFile first;
  ASSERT_EQ(first.Open(path.c_str()), Status::kMapped);

  // A second copy of the program maps its file the same way.
  MappedFile second;
  EXPECT_EQ(second.Open(path.c_str()), Status::kMapped);
  // The probe fails even though it shares reading and writing, because the mapped handles do not
  // share writing.
  EXPECT_FALSE(CanOpenForWriting(path));
}

TEST(MappedFile, LetsTheFileGoWhenReopenedOrDestroyed) {
  TempDir dir;
  const auto firstPath = dir.Write(L"first.bin", ToBytes("first"));
  const auto secondPath = dir.Write(L"second.bin", ToBytes("second"));
  {
    MappedFile file;
    ASSERT_EQ(file.Open(firstPath.c_str()), Status::kMapped);
    ASSERT_EQ(file.Open(secondPath.c_str()), Status::kMapped);
    EXPECT_TRUE(std::ranges::equal(file.bytes(), ToBytes("second")));
    // Reopening must release the first file, or this writer would still be shut out.
    EXPECT_TRUE(CanOpenForWriting(firstPath));
    EXPECT_FALSE(CanOpenForWriting(secondPath));

    // A failed open leaves nothing of the previous file behind either.
    EXPECT_EQ(file.Open((dir.path() / L"missing.bin").c_str()), Status::kCannotOpen);
    EXPECT_TRUE(file.bytes().empty());
    EXPECT_TRUE(CanOpenForWriting(secondPath));
    ASSERT_EQ(file.Open(secondPath.c_str()), Status::kMapped);
  }
  // Once the destructor has run, the file can be written and deleted again.
  EXPECT_TRUE(CanOpenForWriting(secondPath));
  EXPECT_TRUE(DeleteFileW(secondPath.c_str()));
}

}  // namespace
