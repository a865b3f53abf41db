/*
 * Verifies an ECDSA signature on the prime256v1 curve over the SHA-256 digest of a streamed
 * message, using OpenSSL's parameter-based key API. Verify checks the sizes and the point's
 * leading byte, builds a key from the raw point, turns the raw r || s signature into DER, and then
 * feeds the reader's pieces into a digest-verify context. Every OpenSSL object is held by Owned,
 * so each early return frees whatever was already made.
 */
#include "gtk/update/openssl_signature_check.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/update/download_limits.h"

namespace {

// Binds an OpenSSL free function into a unique_ptr deleter type, so each object type carries its
// own release call.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// A public key from its uncompressed point; the point must lie on the curve.
Owned<EVP_PKEY, EVP_PKEY_free> PublicKey(std::span<const std::uint8_t> point) {
  Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> build(OSSL_PARAM_BLD_new());
  if (!build || !OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
      !OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size())) {
    return nullptr;
  }
  Owned<OSSL_PARAM, OSSL_PARAM_free> params(OSSL_PARAM_BLD_to_param(build.get()));
  Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
  EVP_PKEY* key = nullptr;
  // Any failed step returns null; key is set only when EVP_PKEY_fromdata succeeds, and ownership
  // of it then passes to the returned Owned.
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    return nullptr;
  }
  return Owned<EVP_PKEY, EVP_PKEY_free>(key);
}

// The DER form OpenSSL verifies, from r || s.
std::vector<unsigned char> DerSignature(std::span<const std::uint8_t> signature) {
  Owned<ECDSA_SIG, ECDSA_SIG_free> sig(ECDSA_SIG_new());
  BIGNUM* r = BN_bin2bn(signature.data(), 32, nullptr);
  BIGNUM* s = BN_bin2bn(signature.data() + 32, 32, nullptr);
  // ECDSA_SIG_set0 takes over r and s only when it succeeds, so on any failure both are freed
  // here; BN_free accepts null, which covers a failed conversion.
  if (!sig || r == nullptr || s == nullptr || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
    BN_free(r);
    BN_free(s);
    return {};
  }
  // The first i2d call, with a null output, only measures the encoding; the second writes it into
  // der and advances out past it.
  const int size = i2d_ECDSA_SIG(sig.get(), nullptr);
  if (size <= 0) return {};
  std::vector<unsigned char> der(static_cast<std::size_t>(size));
  unsigned char* out = der.data();
  i2d_ECDSA_SIG(sig.get(), &out);
  return der;
}

}  // namespace

bool OpensslSignatureCheck::Verify(std::span<const std::uint8_t> point, ByteReader& message,
                                   std::span<const std::uint8_t> signature) {
  // A key must be an uncompressed point, marked by its leading 0x04 byte; wrong sizes are rejected
  // before any OpenSSL object is made.
  if (point.size() != kUpdateKeySize || point[0] != 0x04 || signature.size() != kUpdateSignatureSize) return false;
  const auto key = PublicKey(point);
  const std::vector<unsigned char> der = DerSignature(signature);
  if (!key || der.empty()) return false;
  Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
  // The message is hashed piece by piece as it is read.
  std::vector<std::uint8_t> piece(kSignatureReadPieceBytes);
  for (;;) {
    const std::optional<std::size_t> read = message.Read(piece);
    if (!read) return false;
    // A read of zero bytes ends the message, while a failed read fails the whole check instead of
    // verifying a truncated message.
    if (*read == 0) break;
    if (EVP_DigestVerifyUpdate(context.get(), piece.data(), *read) != 1) return false;
  }
  // Only a result of 1 is a valid signature; both 0 and negative error codes count as a mismatch.
  return EVP_DigestVerifyFinal(context.get(), der.data(), der.size()) == 1;
}
