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

// Checks an ECDSA P-256 / SHA-256 signature. Each platform supplies one.
class SignatureCheck {
 public:
  virtual ~SignatureCheck() = default;
  // True only when `signature` (r || s) is a valid signature of `message` under the public
  // key `point` (0x04 || X || Y). Any malformed input is simply not valid.
  virtual bool Verify(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
                      std::span<const std::uint8_t> signature) = 0;
  // The same for the message `versionLine`, "\n", then the bytes of the file `path`, read in
  // pieces rather than whole; nullopt from checks that do not read files themselves (the
  // caller then reads the file and calls Verify).
  virtual std::optional<bool> VerifyFile(std::span<const std::uint8_t> point, std::string_view versionLine,
                                         const std::string& path, std::span<const std::uint8_t> signature) {
    static_cast<void>(point);
    static_cast<void>(versionLine);
    static_cast<void>(path);
    static_cast<void>(signature);
    return std::nullopt;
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
