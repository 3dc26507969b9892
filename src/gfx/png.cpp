// A small PNG writer on zlib: rows unfiltered, one compressed data chunk.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gfx/png.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Big-endian, the byte order of every PNG integer.
void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: length, type, data, and the CRC over type and data.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length field: start is taken after the length and
  // before the type.
  put32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool save_png(const char* filename, BITMAP* bmp, bool maskTransparent, Written kind) {
  if (!filename || !bmp || bmp->w <= 0 || bmp->h <= 0) return false;
  const int depth = bitmap_color_depth(bmp);
  // Transparency compares the raw pixel value with the mask, before any conversion to RGB.
  const int mask = bitmap_mask_color(bmp);
  const int channels = maskTransparent ? 4 : 3;

  std::vector<unsigned char> raw;
  // Each row is one filter byte plus channels bytes per pixel. A 10 x 2 RGB picture gives 2 * (1 +
  // 30) = 62 bytes.
  raw.reserve(static_cast<size_t>(bmp->h) * (1 + bmp->w * channels));
  for (int y = 0; y < bmp->h; y++) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < bmp->w; x++) {
      const int c = getpixel(bmp, x, y);
      // getr_depth and the like turn the pixel of this depth into 0..255 components, so every
      // depth gives 8-bit channels.
      raw.push_back(static_cast<unsigned char>(getr_depth(depth, c)));
      raw.push_back(static_cast<unsigned char>(getg_depth(depth, c)));
      raw.push_back(static_cast<unsigned char>(getb_depth(depth, c)));
      if (maskTransparent) raw.push_back(c == mask ? 0 : 255);
    }
  }
  // compressBound is the worst-case size, so compress2 has room for any input. The buffer is cut
  // to the real size afterwards. compress2 writes a zlib stream, the form IDAT holds.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put32(header, static_cast<uint32_t>(bmp->w));
  put32(header, static_cast<uint32_t>(bmp->h));
  header.push_back(8);                             // bits per channel
  header.push_back(maskTransparent ? 6 : 2);       // RGBA or RGB
  header.push_back(0);                             // deflate
  header.push_back(0);                             // adaptive filtering, one filter type used
  header.push_back(0);                             // not interlaced
  chunk(file, "IHDR", header);
  chunk(file, "IDAT", packed);
  chunk(file, "IEND", {});

  // The whole PNG is built in memory first and handed over in one write. The result is what commit
  // returns.
  NewFile out(filename, kind);
  out.write(file.data(), file.size());
  return out.commit();
}
