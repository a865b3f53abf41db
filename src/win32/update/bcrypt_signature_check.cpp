/*
 * Checks an ECDSA P-256 signature over a message read piece by piece from a ByteReader, using the
 * system's BCrypt functions. Verify first checks the sizes of the key and the signature, then
 * hashes the message with SHA-256, builds a public-key blob from the point, imports it and
 * verifies the digest. Algorithm owns a provider handle and closes it when it goes out of scope.
 */
#include "win32/update/bcrypt_signature_check.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <bcrypt.h>

#include <cstring>
#include <optional>
#include <vector>

#include "core/update/download_limits.h"

namespace {

constexpr ULONG kCoordinateSize = 32;
constexpr ULONG kDigestSize = 32;

// NTSTATUS success and informational codes are non-negative; failures have the high bit set.
bool Succeeded(NTSTATUS status) {
  return status >= 0;
}

class Algorithm {
 public:
  // A provider that cannot be opened leaves the handle null, which every caller checks through
  // get().
  explicit Algorithm(const wchar_t* name) {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, 0))) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Hashes the message piece by piece as it is read.
bool Sha256(ByteReader& message, UCHAR (&digest)[kDigestSize]) {
  const Algorithm sha(BCRYPT_SHA256_ALGORITHM);
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (sha.get() == nullptr || !Succeeded(BCryptCreateHash(sha.get(), &hash, nullptr, 0, nullptr, 0, 0))) return false;
  std::vector<UCHAR> piece(kSignatureReadPieceBytes);
  bool ok = true;
  for (;;) {
    const std::optional<std::size_t> read = message.Read(piece);
    if (!read) ok = false;
    // ok is tested first, so an empty optional from a failed read is never dereferenced; a read of
    // 0 bytes ends the message.
    if (!ok || *read == 0) break;
    ok = Succeeded(BCryptHashData(hash, piece.data(), static_cast<ULONG>(*read), 0));
  }
  ok = ok && Succeeded(BCryptFinishHash(hash, digest, kDigestSize, 0));
  BCryptDestroyHash(hash);
  return ok;
}

}  // namespace

bool BcryptSignatureCheck::Verify(std::span<const std::uint8_t> point, ByteReader& message,
                                  std::span<const std::uint8_t> signature) {
  // The leading 0x04 marks an uncompressed point, and the bytes after it are copied as X and Y.
  if (point.size() != kUpdateKeySize || point[0] != 0x04 || signature.size() != kUpdateSignatureSize) return false;
  UCHAR digest[kDigestSize];
  if (!Sha256(message, digest)) return false;

  // The public key blob: its header, then X and Y.
  std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 2 * kCoordinateSize);
  // The header's second field is the length of one coordinate, not of the whole blob.
  const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, kCoordinateSize};
  std::memcpy(blob.data(), &header, sizeof header);
  std::memcpy(blob.data() + sizeof header, point.data() + 1, 2 * kCoordinateSize);

  const Algorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
  BCRYPT_KEY_HANDLE key = nullptr;
  if (ecdsa.get() == nullptr || !Succeeded(BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &key,
                                                               blob.data(), static_cast<ULONG>(blob.size()), 0))) {
    return false;
  }
  // BCryptVerifySignature takes a non-const pointer, so the signature is copied into a buffer of
  // its own.
  std::vector<UCHAR> rs(signature.begin(), signature.end());
  const bool valid =
      Succeeded(BCryptVerifySignature(key, nullptr, digest, kDigestSize, rs.data(), static_cast<ULONG>(rs.size()), 0));
  // The key is destroyed here, before ecdsa closes its provider when it goes out of scope.
  BCryptDestroyKey(key);
  return valid;
}
