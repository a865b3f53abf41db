#pragma once

#include "update/update_signature.h"

// Checks update signatures with OpenSSL's libcrypto.
class OpensslSignatureCheck : public SignatureCheck {
 public:
  bool Verify(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
              std::span<const std::uint8_t> signature) override;
  // Hashes the file in pieces of 64 KiB; false when it cannot be read.
  std::optional<bool> VerifyFile(std::span<const std::uint8_t> point, std::string_view versionLine,
                                 const std::string& path, std::span<const std::uint8_t> signature) override;
};
