/*
 * Makes the update key pair and signs new programs with it, over OpenSSL. Owned wraps each OpenSSL
 * object so it is freed on every return path. MakeUpdateKeys and SignUpdate both pass their key
 * through PublicPoint, which accepts only P-256 keys. The base64 updateKey is taken from that
 * point. Signing hashes SignedUpdateMessage with SHA-256 and reshapes the DER signature into
 * fixed-width r and s.
 */
#include "tools/cgpack/update_keys.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "core/update/update_signature.h"
#include "core/update/version_rule.h"

namespace {

// Lets unique_ptr call an OpenSSL free function given as a template argument.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;

// BIO_free returns int, so it cannot fill Owned's void(T*) slot directly.
void FreeBio(BIO* bio) {
  BIO_free(bio);
}

// Takes the oldest error from the thread's OpenSSL queue. The text is cut to fit 256 bytes.
std::string OpensslError() {
  const unsigned long code = ERR_get_error();
  if (code == 0) return "unknown error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// The uncompressed public point of an EC key on P-256; empty for any other key.
std::vector<std::uint8_t> PublicPoint(EVP_PKEY* key) {
  char group[64] = {};
  std::size_t groupLength = 0;
  // The group check uses OpenSSL's name for P-256.
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC ||
      EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &groupLength) != 1 ||
      std::string(group) != "prime256v1") {
    return {};
  }
  std::vector<std::uint8_t> point(kUpdateKeySize);
  std::size_t length = 0;
  // The point must be exactly kUpdateKeySize bytes and start with 0x04, the marker of an
  // uncompressed point.
  if (EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point.data(), point.size(), &length) !=
          1 ||
      length != kUpdateKeySize || point[0] != 0x04) {
    return {};
  }
  return point;
}

// Writes a new file that only its owner may read; fails when the file exists.
bool WriteNewPrivateFile(const std::filesystem::path& path, const std::string& content) {
  // O_EXCL makes open fail on an existing file, so nothing is overwritten even if the file appears
  // after the caller's check.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  if (::close(fd) != 0 || !ok) {
    // Removes the partial file so a retry is not refused by O_EXCL.
    std::filesystem::remove(path);
    return false;
  }
  return true;
}

bool WriteNewFile(const std::filesystem::path& path, const std::string& content) {
  // Mode 0644: the public key may be read by everyone.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<UpdateKeyFiles> MakeUpdateKeys(const std::filesystem::path& folder, std::string& error) {
  UpdateKeyFiles files{folder / "update_private.pem", folder / "update_public.txt", {}};
  std::error_code ignored;
  for (const auto& path : {files.privateKey, files.publicKey}) {
    // A path whose existence cannot be checked counts as absent. The O_EXCL open still refuses to
    // replace it.
    if (std::filesystem::exists(path, ignored)) {
      error = path.string() + " exists already; keys are never replaced";
      return std::nullopt;
    }
  }
  const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  // An empty point stands both for a failed keygen and for a key that is not P-256.
  const std::vector<std::uint8_t> point = key ? PublicPoint(key.get()) : std::vector<std::uint8_t>();
  if (point.empty()) {
    error = "cannot make a key: " + OpensslError();
    return std::nullopt;
  }
  const Owned<BIO, FreeBio> pem(BIO_new(BIO_s_mem()));
  char* data = nullptr;
  if (!pem || PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    error = "cannot write the key: " + OpensslError();
    return std::nullopt;
  }
  // data points into the BIO's buffer. It is copied into a std::string before pem is freed.
  const long length = BIO_get_mem_data(pem.get(), &data);
  files.updateKey = EncodeBase64(point);
  if (!WriteNewPrivateFile(files.privateKey, std::string(data, static_cast<std::size_t>(length)))) {
    error = files.privateKey.string() + ": cannot be written";
    return std::nullopt;
  }
  if (!WriteNewFile(files.publicKey, files.updateKey + "\n")) {
    error = files.publicKey.string() + ": cannot be written";
    return std::nullopt;
  }
  return files;
}

// Compares the line with what VersionLine keeps of it. Any difference is blamed on the length when
// the line is longer than kVersionLineLimit, and on a line end or NUL otherwise.
std::string VersionLineProblem(std::string_view versionLine) {
  if (versionLine.empty()) return "the version line is empty";
  if (VersionLine(versionLine) != versionLine) {
    return versionLine.size() > kVersionLineLimit
               ? "the version line is longer than " + std::to_string(kVersionLineLimit) + " bytes"
               : "the version line holds a line end or a NUL";
  }
  return {};
}

std::optional<UpdateSignature> SignUpdate(const std::filesystem::path& privateKey, std::string_view versionLine,
                                          const std::vector<std::uint8_t>& program, std::string& error) {
  const Owned<BIO, FreeBio> file(BIO_new_file(privateKey.c_str(), "r"));
  // A file that cannot be opened leaves key null and takes the same error path as bad PEM.
  const Key key(file ? PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) {
    error = privateKey.string() + ": not a private key (" + OpensslError() + ")";
    return std::nullopt;
  }
  UpdateSignature result;
  // The key is checked for P-256 before signing. Its updateKey is returned so the caller can
  // compare it with the one the client holds.
  const std::vector<std::uint8_t> point = PublicPoint(key.get());
  if (point.empty()) {
    error = privateKey.string() + ": not a P-256 key";
    return std::nullopt;
  }
  result.updateKey = EncodeBase64(point);

  const std::vector<std::uint8_t> message = SignedUpdateMessage(versionLine, program);
  const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
  std::size_t derLength = 0;
  // The first EVP_DigestSign call, with a null buffer, only reports the largest DER length. The
  // second call signs and sets derLength to the real length.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &derLength, message.data(), message.size()) != 1) {
    error = "cannot sign: " + OpensslError();
    return std::nullopt;
  }
  std::vector<unsigned char> der(derLength);
  if (EVP_DigestSign(context.get(), der.data(), &derLength, message.data(), message.size()) != 1) {
    error = "cannot sign: " + OpensslError();
    return std::nullopt;
  }
  // The client takes r || s, each padded to 32 bytes.
  const unsigned char* in = der.data();
  // d2i parses only the derLength bytes actually written.
  const Owned<ECDSA_SIG, ECDSA_SIG_free> sig(d2i_ECDSA_SIG(nullptr, &in, static_cast<long>(derLength)));
  result.signature.assign(kUpdateSignatureSize, 0);
  // BN_bn2binpad left-pads each value with zeros to 32 bytes and fails when it does not fit,
  // giving r in bytes 0 to 31 and s in bytes 32 to 63.
  if (!sig || BN_bn2binpad(ECDSA_SIG_get0_r(sig.get()), result.signature.data(), 32) != 32 ||
      BN_bn2binpad(ECDSA_SIG_get0_s(sig.get()), result.signature.data() + 32, 32) != 32) {
    error = "cannot convert the signature: " + OpensslError();
    return std::nullopt;
  }
  return result;
}
