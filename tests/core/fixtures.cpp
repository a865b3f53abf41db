#include "fixtures.h"

#include <algorithm>

#include "cgpack/zip_writer.h"

namespace {

void Put(Bytes& bytes, std::size_t offset, std::uint32_t value, int width) {
  if (bytes.size() < offset + width) bytes.resize(offset + width);
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Bytes MakePe(const std::vector<PeSection>& sections, std::uint16_t optionalHeaderSize) {
  constexpr std::uint32_t kPeHeader = 0x80;
  Bytes pe(kPeHeader, 0);
  pe[0] = 'M';
  pe[1] = 'Z';
  Put(pe, 0x3C, kPeHeader, 4);
  Put(pe, kPeHeader, 0x00004550, 4);  // "PE\0\0"
  Put(pe, kPeHeader + 6, static_cast<std::uint32_t>(sections.size()), 2);
  Put(pe, kPeHeader + 20, optionalHeaderSize, 2);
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
