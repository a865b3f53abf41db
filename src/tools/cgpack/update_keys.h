#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operator's side of signed updates: a key pair, and signatures of new programs in the
// form the client checks (see update/update_signature.h). Built over OpenSSL.

struct UpdateKeyFiles {
  std::filesystem::path privateKey;  // PEM (PKCS #8), readable by its owner only
  std::filesystem::path publicKey;   // the updateKey text and a line end
  std::string updateKey;             // base64 of the public point, for cg.txt
};

// Makes a new P-256 key pair in `folder` ("update_private.pem", "update_public.txt").
// Refuses to replace an existing key file: a lost private key cannot be made again.
std::optional<UpdateKeyFiles> MakeUpdateKeys(const std::filesystem::path& folder, std::string& error);

// Why `versionLine` cannot be the first line of a version file as the client reads it;
// empty when it can.
std::string VersionLineProblem(std::string_view versionLine);

struct UpdateSignature {
  std::vector<std::uint8_t> signature;  // r || s
  std::string updateKey;                // of the private key that signed
};

// Signs `versionLine` + "\n" + `program` with the private key in the PEM file `privateKey`.
std::optional<UpdateSignature> SignUpdate(const std::filesystem::path& privateKey, std::string_view versionLine,
                                          const std::vector<std::uint8_t>& program, std::string& error);
