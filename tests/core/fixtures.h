#pragma once

// Small builders for the byte layouts the tests feed to the packed-configuration code.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../common/bytes.h"

struct PeSection {
  std::uint32_t rawPointer;
  std::uint32_t rawSize;
};

// A PE image header: "MZ", the PE header at 0x80, a file header recording
// `optionalHeaderSize`, an optional header of the 32-bit layout (or the 64-bit one when
// its size is 240) with 16 empty data directories, and the section table behind it. The
// bytes cover the furthest section end, so nothing is appended yet.
Bytes MakePe(const std::vector<PeSection>& sections, std::uint16_t optionalHeaderSize = 224);

// Records a certificate table at `offset`, `size` bytes long, in a MakePe image.
void SetCertificateTable(Bytes& pe, std::uint32_t offset, std::uint32_t size);

// Signs a MakePe program as Authenticode signers do: pads the file with zeros to an 8-byte
// boundary and appends a certificate table of one PKCS#7 entry, whose stand-in DER encoding
// is `derLength` bytes long and is itself padded to 8 bytes.
Bytes SignPe(Bytes program, std::size_t derLength = 1413);

// What an attacker does to a signed program: appends `extra` to its certificate entry and
// raises the entry's and the table's lengths by as much. The signature still verifies.
Bytes StuffCertificateTable(Bytes signedProgram, const Bytes& extra);

// A ZIP archive holding `entries` (name, content); deflated unless `stored`.
Bytes MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false);

// A minimal PE program with a ZIP of `entries` appended.
Bytes PackedProgram(const std::vector<std::pair<std::string, std::string>>& entries);
