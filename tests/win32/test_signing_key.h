#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <bcrypt.h>

#include <string>

#include "temp_dir.h"

// The SHA-256 digest of `bytes`, from CNG.
Bytes Sha256(const Bytes& bytes);

// A P-256 key made with CNG, for signing test updates as the pack tool signs them.
class TestSigningKey {
 public:
  TestSigningKey();
  ~TestSigningKey();
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  // The public half as a distribution's `updateKey` carries it; empty when CNG made no key.
  const std::string& updateKey() const { return updateKey_; }

  // The raw r || s signature of `program` offered as version `versionLine`; empty on failure.
  std::string Sign(const std::string& versionLine, const Bytes& program) const;

 private:
  BCRYPT_ALG_HANDLE algorithm_ = nullptr;
  BCRYPT_KEY_HANDLE key_ = nullptr;
  std::string updateKey_;
};
