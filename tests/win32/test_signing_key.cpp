/*
 * CNG helpers for signing test updates: Sha256 hashes bytes, and each TestSigningKey generates its
 * own P-256 ECDSA key pair, exports the public point as Base64 into updateKey_, and signs the
 * SHA-256 digest of SignedUpdateMessage(versionLine, program).
 */
#include "test_signing_key.h"

#include "core/update/update_signature.h"

Bytes Sha256(const Bytes& bytes) {
  BCRYPT_ALG_HANDLE sha = nullptr;
  // 32 bytes is the size of a SHA-256 digest.
  Bytes digest(32);
  BCryptOpenAlgorithmProvider(&sha, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
  BCRYPT_HASH_HANDLE hash = nullptr;
  BCryptCreateHash(sha, &hash, nullptr, 0, nullptr, 0, 0);
  BCryptHashData(hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(bytes.size()), 0);
  BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(sha, 0);
  return digest;
}

TestSigningKey::TestSigningKey() {
  BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0);
  BCryptGenerateKeyPair(algorithm_, &key_, 256, 0);
  BCryptFinalizeKeyPair(key_, 0);
  // A P-256 public blob is the header followed by X and Y of 32 bytes each, hence 64 extra bytes.
  UCHAR blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
  ULONG size = 0;
  if (BCryptExportKey(key_, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob, sizeof blob, &size, 0) == 0) {
    // The 0x04 prefix marks an uncompressed point, 0x04 || X || Y, 65 bytes in all.
    Bytes point{0x04};
    point.insert(point.end(), blob + sizeof(BCRYPT_ECCKEY_BLOB), blob + sizeof blob);
    updateKey_ = EncodeBase64(point);
  }
}

TestSigningKey::~TestSigningKey() {
  if (key_ != nullptr) BCryptDestroyKey(key_);
  if (algorithm_ != nullptr) BCryptCloseAlgorithmProvider(algorithm_, 0);
}

std::string TestSigningKey::Sign(const std::string& versionLine, const Bytes& program) const {
  // BCryptSignHash signs the digest, so the message is hashed here first.
  Bytes digest = Sha256(SignedUpdateMessage(versionLine, program));
  // A P-256 signature is r and s of 32 bytes each; the string keeps the `size` bytes CNG reports.
  UCHAR signature[64];
  ULONG size = 0;
  if (BCryptSignHash(key_, nullptr, digest.data(), static_cast<ULONG>(digest.size()), signature, sizeof signature,
                     &size, 0) != 0) {
    // Any non-zero status gives an empty signature.
    return {};
  }
  return std::string(reinterpret_cast<const char*>(signature), size);
}
