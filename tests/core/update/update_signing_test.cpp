// Keys and signatures made by the pack tool, checked by the client's own check over OpenSSL.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../common/update_test_vector.h"
#include "core/update/download_limits.h"
#include "core/update/update_signature.h"
#include "gtk/update/openssl_signature_check.h"
#include "tools/cgpack/update_keys.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Makes a fresh folder under the system temp directory, with mkdtemp filling in the six Xs, and
// deletes it with all its contents when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cg-sign-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Repeatable bytes from i * 131 + 7 kept to their low 8 bits: i = 2 gives 269, stored as 13.
Bytes Program(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return bytes;
}

// Gives false when the key text does not parse. Otherwise the signature must hold over one message
// built from the version line and the program together, so changing either one breaks it.
bool Verifies(const std::string& updateKey, const std::string& versionLine, const Bytes& program,
              const Bytes& signature) {
  const auto key = ParseUpdateKey(updateKey);
  OpensslSignatureCheck check;
  return key && check.VerifyBytes(*key, SignedUpdateMessage(versionLine, program), signature);
}

TEST(UpdateKeys, KeygenWritesAPrivateKeyOnlyItsOwnerReadsAndNeverReplacesIt) {
  TempFolder folder;
  std::string error;
  const auto keys = MakeUpdateKeys(folder.path(), error);
  ASSERT_TRUE(keys) << error;
  // The low nine bits must be 0600: read and write for the owner, nothing for group or others.
  struct stat info {};
  ASSERT_EQ(::stat(keys->privateKey.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream publicFile(keys->publicKey);
  std::string line;
  std::getline(publicFile, line);
  EXPECT_EQ(line, keys->updateKey);
  EXPECT_TRUE(ParseUpdateKey(keys->updateKey));

  // Reads the private key's whole contents to show that the refused second run left them
  // unchanged.
  const std::string before = std::string(std::istreambuf_iterator<char>(std::ifstream(keys->privateKey).rdbuf()), {});
  EXPECT_FALSE(MakeUpdateKeys(folder.path(), error));
  EXPECT_NE(error.find("exists already"), std::string::npos) << error;
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(keys->privateKey).rdbuf()), {}), before);
}

TEST(UpdateKeys, SignatureHoldsOnlyForItsKeyVersionLineAndProgram) {
  TempFolder folder;
  std::string error;
  // The comma expression creates folder a before MakeUpdateKeys runs and then passes error
  // through; the two folders give two separate key pairs.
  const auto keys = MakeUpdateKeys(folder.path() / "a", (fs::create_directory(folder.path() / "a"), error));
  fs::create_directory(folder.path() / "b");
  const auto otherKeys = MakeUpdateKeys(folder.path() / "b", error);
  ASSERT_TRUE(keys && otherKeys) << error;

  const Bytes program = Program(70000);
  const auto signed_ = SignUpdate(keys->privateKey, "1.30", program, error);
  ASSERT_TRUE(signed_) << error;
  EXPECT_EQ(signed_->updateKey, keys->updateKey);
  ASSERT_EQ(signed_->signature.size(), kUpdateSignatureSize);
  EXPECT_TRUE(Verifies(keys->updateKey, "1.30", program, signed_->signature));

  Bytes changed = program;
  // The flipped byte lies well inside the program, away from either end.
  changed[40000] ^= 1;
  Bytes flipped = signed_->signature;
  flipped[10] ^= 0x40;
  const struct {
    const char* what;
    std::string key;
    std::string line;
    Bytes program;
    Bytes signature;
  } rejected[] = {
      {"another key", otherKeys->updateKey, "1.30", program, signed_->signature},
      {"another version line", keys->updateKey, "1.31", program, signed_->signature},
      {"the line with its line end", keys->updateKey, "1.30\r", program, signed_->signature},
      {"another file", keys->updateKey, "1.30", changed, signed_->signature},
      {"a truncated file", keys->updateKey, "1.30", Bytes(program.begin(), program.end() - 1), signed_->signature},
      {"a changed signature", keys->updateKey, "1.30", program, flipped},
      {"a truncated signature", keys->updateKey, "1.30", program, Bytes(flipped.begin(), flipped.end() - 1)},
      {"a zero signature", keys->updateKey, "1.30", program, Bytes(kUpdateSignatureSize, 0)},
  };
  for (const auto& c : rejected) EXPECT_FALSE(Verifies(c.key, c.line, c.program, c.signature)) << c.what;
}

// Hands out a program as a file would, keeping the largest piece asked for; fails once
// `failAt` bytes have gone.
class ProgramReader : public ByteReader {
 public:
  // bytes_ is a reference, so the Bytes passed in must outlive the reader; failAt defaults to
  // never failing.
  ProgramReader(const Bytes& bytes, std::size_t failAt = SIZE_MAX) : bytes_(bytes), failAt_(failAt) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
    largestPiece = std::max(largestPiece, buffer.size());
    ++reads;
    // Once failAt bytes have gone, the next read fails instead of returning 0, the answer a
    // complete file gives at its end.
    if (at_ >= failAt_) return std::nullopt;
    // A read gives the smallest of the buffer size, the bytes left and the bytes left before
    // failAt.
    const std::size_t size = std::min({buffer.size(), bytes_.size() - at_, failAt_ - at_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), size, buffer.begin());
    at_ += size;
    return size;
  }
  std::size_t largestPiece = 0;
  int reads = 0;

 private:
  const Bytes& bytes_;
  std::size_t failAt_;
  std::size_t at_ = 0;
};

TEST(UpdateKeys, TheCheckHashesTheProgramPieceByPiece) {
  TempFolder folder;
  std::string error;
  const auto keys = MakeUpdateKeys(folder.path(), error);
  ASSERT_TRUE(keys) << error;
  // Three full pieces plus 5 bytes need at least four reads, and the largest request shows the
  // check never asks for more than one piece at a time.
  const Bytes program = Program(3 * kSignatureReadPieceBytes + 5);
  const auto signed_ = SignUpdate(keys->privateKey, "1.30", program, error);
  ASSERT_TRUE(signed_) << error;
  const auto key = ParseUpdateKey(keys->updateKey);
  OpensslSignatureCheck check;

  ProgramReader whole(program);
  SignedUpdateReader message("1.30", whole);
  EXPECT_TRUE(check.Verify(*key, message, signed_->signature));
  EXPECT_LE(whole.largestPiece, kSignatureReadPieceBytes);
  EXPECT_GE(whole.reads, 4);

  // A read error is no end of the message: a program whose every byte was read, but whose
  // end could not be, does not verify.
  ProgramReader broken(program, program.size());
  SignedUpdateReader brokenMessage("1.30", broken);
  EXPECT_FALSE(check.Verify(*key, brokenMessage, signed_->signature));
}

TEST(UpdateKeys, SignRefusesWhatTheClientWouldNotReadBack) {
  TempFolder folder;
  std::string error;
  const auto keys = MakeUpdateKeys(folder.path(), error);
  ASSERT_TRUE(keys) << error;
  // Refused: an empty line, a line ending in LF or CR, one with a NUL inside, and one of 127
  // characters; 126 characters and inner spaces pass.
  for (const std::string& line :
       {std::string(), std::string("1.3\n"), std::string("1.3\r"), std::string("1\0.3", 4), std::string(127, '1')}) {
    EXPECT_NE(VersionLineProblem(line), "") << line;
  }
  EXPECT_EQ(VersionLineProblem(std::string(126, '1')), "");
  EXPECT_EQ(VersionLineProblem("2.0 beta"), "");
  // Signing fails when given the public key file instead of the private one, or a file that does
  // not exist.
  EXPECT_FALSE(SignUpdate(keys->publicKey, "1.3", Program(10), error));
  EXPECT_FALSE(SignUpdate(folder.path() / "missing.pem", "1.3", Program(10), error));
}

TEST(UpdateKeys, FixedVectorVerifies) {
  // The same vector is checked by the Windows client's check under Wine.
  const Bytes signature(std::begin(kFixedSignature), std::end(kFixedSignature));
  // The fixed key, version line, program and signature come from the shared test header, and the
  // same signature must fail under another version line.
  EXPECT_TRUE(Verifies(kFixedUpdateKey, kFixedVersionLine, FixedProgram(), signature));
  EXPECT_FALSE(Verifies(kFixedUpdateKey, "2.8", FixedProgram(), signature));
}

}  // namespace
