#pragma once

#include "core/update/update_signature.h"

// Checks update signatures with OpenSSL's libcrypto.
class OpensslSignatureCheck : public SignatureCheck {
 public:
  bool Verify(std::span<const std::uint8_t> point, ByteReader& message,
              std::span<const std::uint8_t> signature) override;
};
