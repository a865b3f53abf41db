#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Where the bytes appended to an executable image begin. Understands PE images
// (32- and 64-bit) and ELF images (32- and 64-bit, either byte order).
//
// PE: the end of the last entry of the section table, in table order. The table
// is found through the optional-header size that the file header records.
// ELF: the furthest end of the section header table, of any section's file data
// (NOBITS sections have none) and of any segment's file data.
//
// Every read is bounds-checked: a truncated or malformed image gives nullopt.
// The result may equal `size` (nothing appended); it is never larger.
std::optional<std::size_t> FindAppendedArchive(const std::uint8_t* bytes, std::size_t size);

// The attribute certificate table of a PE image (the security entry of its data
// directories), where an Authenticode signature lives: a file offset and a length, as
// recorded. The signature's hash covers the file up to the table's start, so the start
// is bound to the signed bytes; the length and the table's content are not covered.
struct CertificateTable {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// The certificate table a PE image records, or nullopt when it records none (offset or
// length 0, no such directory, an optional header too short to hold it) or is no PE image.
// The values are not checked against the file.
std::optional<CertificateTable> FindCertificateTable(const std::uint8_t* bytes, std::size_t size);

// The bytes of a program file that may hold its appended archive: [start, end).
struct ArchiveWindow {
  std::size_t start = 0;       // behind the executable image
  std::size_t end = 0;         // the end of the file, or where the certificate table begins
  bool signedProgram = false;  // a certificate table bounds the window
};

// In a signed PE program the archive ends where the certificate table begins: nothing in or
// behind the table is covered by the signature, so nothing there may be read as settings.
// Otherwise the window runs to the end of the file. nullopt for an image that
// FindAppendedArchive cannot read, or whose certificate table starts inside the image or
// beyond the end of the file.
std::optional<ArchiveWindow> FindArchiveWindow(const std::uint8_t* bytes, std::size_t size);

// How many bytes from the start of a certificate table to the end of the file belong to no
// certificate. Each entry of the table is a length, a revision, a type and the certificate;
// for a PKCS#7 signature (type 2) the certificate is its DER encoding, and fewer than eight
// zero bytes behind it are the padding that aligns the next entry. Everything else counts:
// bytes added inside an entry whose length was raised, behind the last entry, or behind
// the table. nullopt when the table does not lie inside the file.
std::optional<std::uint64_t> BytesBeyondCertificates(const std::uint8_t* bytes, std::size_t size,
                                                     const CertificateTable& table);
