/*
 * Builds test distributions from three pieces: the built client program with a ZIP of named items
 * appended to it, a settings text under [global], and a decodable 2×1 PNG.
 */
#include "distribution.h"

#include "png_writer.h"
#include "tools/cgpack/zip_writer.h"

Bytes PackedClient(const Items& items) {
  ZipWriter zip;
  for (const auto& [name, content] : items) zip.Add(name, content);
  return Concat(ReadFileBytes(ClientProgramPath()), zip.Finish().value());
}

Bytes CgText(const std::string& lines) {
  return ToBytes("[global]\n" + lines);
}

Bytes SmallPng() {
  return EncodePng(2, 1, {{10, 20, 30, 40}, {50, 60, 70, 80}});
}
