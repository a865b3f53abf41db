#include "fixtures.h"

#include <algorithm>

#include "tools/cgpack/zip_writer.h"

namespace {

constexpr std::uint32_t kPeHeader = 0x80;
constexpr std::uint32_t kOptionalHeader = kPeHeader + 24;

void Put(Bytes& bytes, std::size_t offset, std::uint32_t value, int width) {
  if (bytes.size() < offset + width) bytes.resize(offset + width);
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get(const Bytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(offset + i);
  return value;
}

// The security entry of the data directories, by the optional header's layout.
std::size_t SecurityEntry(const Bytes& pe) {
  const bool is64 = pe.at(kOptionalHeader) == 0x0B && pe.at(kOptionalHeader + 1) == 0x02;
  return kOptionalHeader + (is64 ? 112 : 96) + 4 * 8;
}

}  // namespace

Bytes MakePe(const std::vector<PeSection>& sections, std::uint16_t optionalHeaderSize) {
  Bytes pe(kPeHeader, 0);
  pe[0] = 'M';
  pe[1] = 'Z';
  Put(pe, 0x3C, kPeHeader, 4);
  Put(pe, kPeHeader, 0x00004550, 4);  // "PE\0\0"
  Put(pe, kPeHeader + 6, static_cast<std::uint32_t>(sections.size()), 2);
  Put(pe, kPeHeader + 20, optionalHeaderSize, 2);
  const bool is64 = optionalHeaderSize == 240;
  Put(pe, kOptionalHeader, is64 ? 0x20B : 0x10B, 2);
  if (optionalHeaderSize >= (is64 ? 112 : 96)) Put(pe, kOptionalHeader + (is64 ? 108 : 92), 16, 4);
  const std::size_t table = kPeHeader + 24 + optionalHeaderSize;
  std::size_t end = table + sections.size() * 40;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Put(pe, table + i * 40 + 16, sections[i].rawSize, 4);
    Put(pe, table + i * 40 + 20, sections[i].rawPointer, 4);
    end = std::max<std::size_t>(end, sections[i].rawPointer + sections[i].rawSize);
  }
  pe.resize(std::max(pe.size(), end), 0xCC);
  return pe;
}

Bytes MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool stored) {
  ZipWriter zip;
  for (const auto& [name, content] : entries) {
    if (name.ends_with("/")) {
      zip.AddDirectory(name.substr(0, name.size() - 1));
    } else {
      zip.Add(name, ToBytes(content), !stored);
    }
  }
  return zip.Finish().value();
}

Bytes PackedProgram(const std::vector<std::pair<std::string, std::string>>& entries) {
  return Concat(MakePe({{0x400, 0x200}, {0x600, 0x100}}), MakeZip(entries));
}

void SetCertificateTable(Bytes& pe, std::uint32_t offset, std::uint32_t size) {
  Put(pe, SecurityEntry(pe), offset, 4);
  Put(pe, SecurityEntry(pe) + 4, size, 4);
}

Bytes SignPe(Bytes program, std::size_t derLength) {
  program.resize((program.size() + 7) / 8 * 8, 0);
  const auto offset = static_cast<std::uint32_t>(program.size());
  Bytes der(derLength, 0x42);
  der[0] = 0x30;
  der[1] = 0x82;
  der[2] = static_cast<std::uint8_t>((derLength - 4) >> 8);
  der[3] = static_cast<std::uint8_t>(derLength - 4);
  der.resize((8 + derLength + 7) / 8 * 8 - 8, 0);
  const auto length = static_cast<std::uint32_t>(8 + der.size());
  Put(program, offset, length, 4);
  Put(program, offset + 4, 0x0200, 2);  // revision 2.0
  Put(program, offset + 6, 2, 2);       // PKCS#7 signed data
  program = Concat(program, der);
  SetCertificateTable(program, offset, length);
  return program;
}

Bytes StuffCertificateTable(Bytes signedProgram, const Bytes& extra) {
  const std::size_t entry = SecurityEntry(signedProgram);
  const std::uint32_t offset = Get(signedProgram, entry);
  const auto raise = static_cast<std::uint32_t>(extra.size());
  Put(signedProgram, offset, Get(signedProgram, offset) + raise, 4);
  Put(signedProgram, entry + 4, Get(signedProgram, entry + 4) + raise, 4);
  return Concat(signedProgram, extra);
}
