// Header checks of BMP and TGA files, so that a damaged or crafted picture is refused with a
// reason instead of crashing the library's loader or making it allocate without bound.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Larger than any sound picture of at most 4096 x 4096 at 32 bits with its header.
const size_t MAX_FILE = 4096u * 4096u * 4u + 65536u;

unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Each byte is widened before shifting, so byte 3 moved by 24 bits does not overflow int.
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Takes long so that a negative BMP side is reported as written. Returns "" when both sides are
// from 1 to PICTURE_MAX_SIDE.
std::string sideProblem(long w, long h) {
  if (w < 1 || h < 1) return "width " + std::to_string(w) + " and height " + std::to_string(h) + " must be positive";
  if (w > PICTURE_MAX_SIDE || h > PICTURE_MAX_SIDE)
    return std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
           std::to_string(PICTURE_MAX_SIDE) + " x " + std::to_string(PICTURE_MAX_SIDE);
  return "";
}

std::string checkBmp(const std::vector<unsigned char>& d) {
  // 18 bytes hold the 14-byte file header and the info header's size field at byte 14; the pixel
  // offset is at byte 10.
  if (d.size() < 18 || d[0] != 'B' || d[1] != 'M') return "not a BMP picture";
  const uint32_t offset = le32(&d[10]);
  const uint32_t header = le32(&d[14]);
  // The fields below are read at fixed offsets, so only these header sizes pass.
  if (header != 12 && header != 40 && header != 52 && header != 56 && header != 108 && header != 124)
    return "unknown BMP header of " + std::to_string(header) + " bytes";
  // Makes every field read below lie inside d: up to byte 25 for the 12-byte header, and up to
  // byte 49 for the others.
  if (d.size() < 14 + header) return "the BMP header is cut short";
  long w, h;
  unsigned bits, compression = 0, colours = 0, colourBytes = 4;
  if (header == 12) {
    w = le16(&d[18]);
    h = le16(&d[20]);
    bits = le16(&d[24]);
    colourBytes = 3;
  } else {
    // Read as signed, so a side of 0x80000000 or more turns negative and sideProblem refuses it.
    w = static_cast<int32_t>(le32(&d[18]));
    h = static_cast<int32_t>(le32(&d[22]));
    bits = le16(&d[28]);
    compression = le32(&d[30]);
    colours = le32(&d[46]);
  }
  const std::string error = sideProblem(w, h);
  if (!error.empty()) return error;
  // The loader reads whatever lies between the header and the pixels as palette entries into a
  // table of 256: the pixels must start right after the header, the masks and at most 256 colours.
  if (offset < 14 + header || offset > 14 + header + 12 + 256 * 4)
    return "the BMP pixel data starts at byte " + std::to_string(offset) + ", not after its header";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return std::to_string(bits) + " bits per pixel is not a BMP depth";
  // Only uncompressed pictures pass, or type 3 (colour masks) at 16 or 32 bits.
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
    return "compressed BMP pictures (type " + std::to_string(compression) + ") are not read";
  size_t dataStart = 14 + header;
  // With a 40-byte header the 12 bytes of masks follow the header; larger headers hold them
  // inside.
  if (compression == 3 && header == 40) dataStart += 12;  // the three colour masks
  if (bits <= 8) {
    const unsigned possible = 1u << bits;
    if (colours > possible) return std::to_string(colours) + " palette colours for " + std::to_string(bits) + " bits";
    // Zero colours means a full palette: 8 bits with a 40-byte header start at 14 + 40 + 256 * 4 =
    // 1078.
    dataStart += static_cast<size_t>(colours ? colours : possible) * colourBytes;
  }
  // Rows are padded to 4 bytes: 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12 bytes. With sides
  // of at most 4096 and 32 bits, the product cannot overflow.
  const size_t line = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  const size_t dataSize = line * static_cast<size_t>(h);
  // Sizes are compared before subtracting, so neither difference wraps. Both the computed start
  // and the stated offset must leave room for all rows.
  if (dataStart > d.size() || d.size() - dataStart < dataSize || offset > d.size() || d.size() - offset < dataSize)
    return "the pixel data is cut short (" + std::to_string(d.size()) + " bytes for " + std::to_string(w) + " x " +
           std::to_string(h) + " at " + std::to_string(bits) + " bits)";
  return "";
}

// Every RLE packet must stay within its line (the loader does not expect anything else) and have
// its data in the file.
bool rleComplete(const std::vector<unsigned char>& d, size_t pos, unsigned w, unsigned h, unsigned bpp) {
  // Walks row by row from pos. The low 7 bits of a packet header give count - 1. With the high bit
  // set, one pixel of bpp bytes repeats; otherwise count pixels follow. So 0x83 is a run of 4.
  for (unsigned y = 0; y < h; y++) {
    unsigned x = 0;
    while (x < w) {
      if (pos >= d.size()) return false;
      const unsigned char header = d[pos++];
      const unsigned n = (header & 0x7F) + 1;
      if (x + n > w) return false;
      const size_t bytes = (header & 0x80) ? bpp : static_cast<size_t>(n) * bpp;
      // pos was below the size before the header byte was taken, so this difference cannot wrap.
      if (d.size() - pos < bytes) return false;
      pos += bytes;
      x += n;
    }
  }
  return true;
}

std::string checkTga(const std::vector<unsigned char>& d) {
  if (d.size() < 18) return "the TGA header is cut short";
  const unsigned idLength = d[0], colourMap = d[1], type = d[2];
  const unsigned mapStart = le16(&d[3]), mapLength = le16(&d[5]), mapEntryBits = d[7];
  const unsigned w = le16(&d[12]), h = le16(&d[14]), bits = d[16];
  // The low 3 bits give the kind: 1 colour-mapped, 2 true colour, 3 grey. Bit 3 marks RLE, so 9,
  // 10 and 11 pass too; any bit above 15 refuses the picture.
  const unsigned imageType = type & 7;
  const bool rle = (type & 8) != 0;
  bool known = !(type & ~15u);
  if (imageType == 1) known = known && colourMap == 1 && bits == 8;
  else if (imageType == 2) known = known && colourMap == 0 && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
  else if (imageType == 3) known = known && colourMap == 0 && bits == 8;
  else known = false;
  if (!known)
    return "TGA type " + std::to_string(type) + " with " + std::to_string(bits) + " bits is not read";
  size_t pos = 18 + idLength;
  if (colourMap == 1) {
    // The loader keeps the colour map in a table of 256 entries.
    if (mapStart + mapLength > 256) return "the TGA colour map is larger than 256 entries";
    if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
      return "the TGA colour map has " + std::to_string(mapEntryBits) + " bits";
    // Entry sizes round up to whole bytes, so 15 bits take 2.
    pos += static_cast<size_t>(mapLength) * ((mapEntryBits + 7) / 8);
  }
  const std::string error = sideProblem(w, h);
  if (!error.empty()) return error;
  const unsigned bpp = (bits + 7) / 8;
  // pos is checked against the size first, since the id field or colour map may promise more than
  // the file holds.
  const bool whole = pos <= d.size() && (rle ? rleComplete(d, pos, w, h, bpp)
                                            : d.size() - pos >= static_cast<size_t>(w) * h * bpp);
  if (!whole) return "the pixel data is cut short";
  return "";
}

bool endsWith(const std::string& s, const char* ending) {
  // Only s is folded, and only its ASCII capitals, so `ending` must be given in lower case:
  // "A.BMP" matches ".bmp".
  const size_t n = std::strlen(ending);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

std::string checkPictureFile(const std::string& path) {
  // The format is chosen by the name's ending, not by the file's bytes.
  const bool bmp = endsWith(path, ".bmp");
  if (!bmp && !endsWith(path, ".tga")) return "only BMP and TGA pictures are read";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::strerror(errno);
  std::vector<unsigned char> d;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && d.size() <= MAX_FILE) d.insert(d.end(), chunk, chunk + n);
  std::fclose(f);
  if (d.size() > MAX_FILE) return "the file is larger than any picture the game reads";
  return bmp ? checkBmp(d) : checkTga(d);
}

// When given, reason is "" on success. The file is read twice: once for the check and once by
// load_bitmap.
BITMAP* loadPictureFile(const std::string& path, std::string* reason) {
  std::string error = checkPictureFile(path);
  BITMAP* picture = nullptr;
  if (error.empty()) {
    picture = load_bitmap(path.c_str(), nullptr);
    if (!picture) error = "the picture cannot be read";
  }
  if (reason) *reason = error;
  return picture;
}
