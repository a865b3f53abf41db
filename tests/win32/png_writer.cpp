/*
 * Builds a PNG image in memory from 8-bit RGBA pixels. The rows go out unfiltered and
 * zlib-compressed as one IDAT chunk, between an IHDR chunk holding the size and pixel format and
 * an empty IEND chunk. PutChunk frames each chunk with its big-endian length and a CRC.
 */
#include "png_writer.h"

#include <zlib.h>

#include <string>

namespace {

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the four type letters and the data but not the length, so the type is joined to
// the data before the CRC is taken.
void PutChunk(Bytes& out, const std::string& kind, const Bytes& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(kind.begin(), kind.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

Bytes EncodePng(int width, int height, const std::vector<Rgba>& pixels) {
  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per sample, RGBA, no interlace

  Bytes rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      // Row-major indexing: with width 3, pixel x 1, y 2 is element 7, so pixels must hold at
      // least width times height entries.
      const Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
      rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
  // compress writes the real compressed length back into packedSize, so the buffer sized for the
  // worst case is cut down to it.
  packed.resize(packedSize);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}
