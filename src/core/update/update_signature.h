#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Signed updates. The distribution carries the public key (`updateKey` in cg.txt); the
// server offers, beside the new program, the program's address + ".sig".
//
// Algorithm: ECDSA over the curve P-256 with SHA-256.
// Public key: base64 of the uncompressed curve point, 0x04 || X || Y (65 bytes).
// Signature file: r || s, each 32 bytes big-endian (64 bytes, nothing else).
// Signed message: the version line exactly as served (see VersionLine), a line feed, then
// the program file's bytes. Binding the version line stops an old signed program from being
// offered again under a newer version number.

inline constexpr std::size_t kUpdateKeySize = 65;
inline constexpr std::size_t kUpdateSignatureSize = 64;
inline constexpr const char kSignatureSuffix[] = ".sig";

// A source of bytes read front to back in pieces, so that a large file is never held whole.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Fills the start of `buffer` (never empty) with the next bytes and says how many: 0 only
  // at the end, nullopt when reading fails.
  virtual std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;
};

// Reads bytes held in memory.
class SpanReader : public ByteReader {
 public:
  explicit SpanReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override;

 private:
  std::span<const std::uint8_t> rest_;
};

// Reads the message a signature covers (see SignedUpdateMessage) with the program's bytes
// taken from `program` as they are needed.
class SignedUpdateReader : public ByteReader {
 public:
  SignedUpdateReader(std::string_view versionLine, ByteReader& program);
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override;

 private:
  std::string head_;  // the version line and its line feed
  std::size_t headRead_ = 0;
  ByteReader& program_;
};

// Checks an ECDSA P-256 / SHA-256 signature. Each platform supplies one.
class SignatureCheck {
 public:
  virtual ~SignatureCheck() = default;
  // True only when `signature` (r || s) is a valid signature of the bytes `message` gives
  // under the public key `point` (0x04 || X || Y). The message is hashed piece by piece as
  // it is read. Any malformed input, or a message that cannot be read to its end, is
  // simply not valid.
  virtual bool Verify(std::span<const std::uint8_t> point, ByteReader& message,
                      std::span<const std::uint8_t> signature) = 0;

  // The same for a message held in memory.
  bool VerifyBytes(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature) {
    SpanReader reader(message);
    return Verify(point, reader, signature);
  }
};

// Decodes standard base64 ("=" padding optional, blanks around ignored); nullopt for any
// other character or a impossible length.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// The public key of a `updateKey` text: 65 bytes beginning with 0x04, or nullopt.
std::optional<std::vector<std::uint8_t>> ParseUpdateKey(std::string_view text);

// The message a signature covers: `versionLine`, "\n", `program`.
std::vector<std::uint8_t> SignedUpdateMessage(std::string_view versionLine, std::span<const std::uint8_t> program);
