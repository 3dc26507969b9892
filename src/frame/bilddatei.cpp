// Header checks of BMP and TGA files, so that a damaged or crafted picture is refused with a
// reason instead of crashing the library's loader or making it allocate without bound.
#include "frame/bilddatei.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Larger than any sound picture of at most 4096 x 4096 at 32 bits with its header.
const size_t MAX_DATEI = 4096u * 4096u * 4u + 65536u;

// Little-endian reads: the bytes 0x20, 0x03 give 0x0320, that is 800.
unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// An empty string means the sides are acceptable; otherwise the reason, with positivity checked
// before the upper bound.
std::string seiten(long w, long h) {
  if (w < 1 || h < 1) return "width " + std::to_string(w) + " and height " + std::to_string(h) + " must be positive";
  if (w > BILD_MAX_SEITE || h > BILD_MAX_SEITE)
    return std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
           std::to_string(BILD_MAX_SEITE) + " x " + std::to_string(BILD_MAX_SEITE);
  return "";
}

// Returns "" when the header, depth, compression and sizes are all ones the loader can take, else
// the first reason found; d is the whole file.
std::string pruefeBmp(const std::vector<unsigned char>& d) {
  if (d.size() < 18 || d[0] != 'B' || d[1] != 'M') return "not a BMP picture";
  const uint32_t offset = le32(&d[10]);
  const uint32_t kopf = le32(&d[14]);
  if (kopf != 12 && kopf != 40 && kopf != 52 && kopf != 56 && kopf != 108 && kopf != 124)
    return "unknown BMP header of " + std::to_string(kopf) + " bytes";
  // The header fields read below all lie inside 14 + kopf bytes, so this check keeps every index
  // within d.
  if (d.size() < 14 + kopf) return "the BMP header is cut short";
  long w, h;
  unsigned bits, kompression = 0, farben = 0, farbBytes = 4;
  if (kopf == 12) {
    w = le16(&d[18]);
    h = le16(&d[20]);
    bits = le16(&d[24]);
    farbBytes = 3;
  } else {
    // Read as signed, so a negative width or height reaches seiten as negative and is refused
    // there.
    w = static_cast<int32_t>(le32(&d[18]));
    h = static_cast<int32_t>(le32(&d[22]));
    bits = le16(&d[28]);
    kompression = le32(&d[30]);
    farben = le32(&d[46]);
  }
  const std::string fehler = seiten(w, h);
  if (!fehler.empty()) return fehler;
  // The loader reads whatever lies between the header and the pixels as palette entries into a
  // table of 256: the pixels must start right after the header, the masks and at most 256 colours.
  if (offset < 14 + kopf || offset > 14 + kopf + 12 + 256 * 4)
    return "the BMP pixel data starts at byte " + std::to_string(offset) + ", not after its header";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return std::to_string(bits) + " bits per pixel is not a BMP depth";
  // Only uncompressed pixels, or type 3 with 16 or 32 bits, pass.
  if (kompression != 0 && !(kompression == 3 && (bits == 16 || bits == 32)))
    return "compressed BMP pictures (type " + std::to_string(kompression) + ") are not read";
  size_t vor = 14 + kopf;
  // With a 40-byte header the masks follow it; the larger headers hold them inside.
  if (kompression == 3 && kopf == 40) vor += 12;  // the three colour masks
  if (bits <= 8) {
    const unsigned moeglich = 1u << bits;
    if (farben > moeglich) return std::to_string(farben) + " palette colours for " + std::to_string(bits) + " bits";
    // No palette count means a full one: 8 bits with farben 0 adds 256 * 4 = 1024 bytes.
    vor += static_cast<size_t>(farben ? farben : moeglich) * farbBytes;
  }
  // Rows are padded to 4 bytes: w 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes.
  const size_t zeile = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  const size_t daten = zeile * static_cast<size_t>(h);
  // Written as differences after checking vor and offset against the size, so that no sum can
  // wrap; both the computed start and the stated offset must leave room for all rows.
  if (vor > d.size() || d.size() - vor < daten || offset > d.size() || d.size() - offset < daten)
    return "the pixel data is cut short (" + std::to_string(d.size()) + " bytes for " + std::to_string(w) + " x " +
           std::to_string(h) + " at " + std::to_string(bits) + " bits)";
  return "";
}

// Every RLE packet must stay within its line (the loader does not expect anything else) and have
// its data in the file.
bool rleVollstaendig(const std::vector<unsigned char>& d, size_t pos, unsigned w, unsigned h, unsigned bpp) {
  // Walks the packets line by line from pos: a header 0x83 repeats one pixel of bpp bytes 4 times,
  // 0x03 is followed by 4 raw pixels.
  for (unsigned y = 0; y < h; y++) {
    unsigned x = 0;
    while (x < w) {
      if (pos >= d.size()) return false;
      const unsigned char kopf = d[pos++];
      const unsigned n = (kopf & 0x7F) + 1;
      // A packet reaching past the line's end fails even when the file holds its bytes.
      if (x + n > w) return false;
      const size_t bytes = (kopf & 0x80) ? bpp : static_cast<size_t>(n) * bpp;
      if (d.size() - pos < bytes) return false;
      pos += bytes;
      x += n;
    }
  }
  return true;
}

// Returns "" for colour-mapped 8-bit, true-colour and 8-bit grey pictures, raw or RLE, else the
// first reason.
std::string pruefeTga(const std::vector<unsigned char>& d) {
  if (d.size() < 18) return "the TGA header is cut short";
  const unsigned idLaenge = d[0], karte = d[1], typ = d[2];
  const unsigned karteAnfang = le16(&d[3]), karteLaenge = le16(&d[5]), karteBits = d[7];
  const unsigned w = le16(&d[12]), h = le16(&d[14]), bits = d[16];
  // The low three bits give the kind and bit 8 marks RLE: type 10 is true colour packed with RLE;
  // any bit above 15 makes the type unknown.
  const unsigned art = typ & 7;
  const bool rle = (typ & 8) != 0;
  bool bekannt = !(typ & ~15u);
  if (art == 1) bekannt = bekannt && karte == 1 && bits == 8;
  else if (art == 2) bekannt = bekannt && karte == 0 && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
  else if (art == 3) bekannt = bekannt && karte == 0 && bits == 8;
  else bekannt = false;
  if (!bekannt)
    return "TGA type " + std::to_string(typ) + " with " + std::to_string(bits) + " bits is not read";
  size_t pos = 18 + idLaenge;
  if (karte == 1) {
    // The loader keeps the colour map in a table of 256 entries.
    if (karteAnfang + karteLaenge > 256) return "the TGA colour map is larger than 256 entries";
    if (karteBits != 15 && karteBits != 16 && karteBits != 24 && karteBits != 32)
      return "the TGA colour map has " + std::to_string(karteBits) + " bits";
    pos += static_cast<size_t>(karteLaenge) * ((karteBits + 7) / 8);
  }
  const std::string fehler = seiten(w, h);
  if (!fehler.empty()) return fehler;
  // 15 bits round up to 2 bytes per pixel.
  const unsigned bpp = (bits + 7) / 8;
  // pos is checked against the size first, so the difference after it cannot wrap.
  const bool ganz = pos <= d.size() && (rle ? rleVollstaendig(d, pos, w, h, bpp)
                                            : d.size() - pos >= static_cast<size_t>(w) * h * bpp);
  if (!ganz) return "the pixel data is cut short";
  return "";
}

// Lowercases only the path's tail, so "X.BMP" matches ".bmp"; endung must be given in lowercase.
bool endetMit(const std::string& s, const char* endung) {
  const size_t n = std::strlen(endung);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != endung[i]) return false;
  }
  return true;
}

}  // namespace

std::string pruefeBilddatei(const std::string& path) {
  // The ending alone decides which header check runs.
  const bool bmp = endetMit(path, ".bmp");
  if (!bmp && !endetMit(path, ".tga")) return "only BMP and TGA pictures are read";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::strerror(errno);
  std::vector<unsigned char> d;
  unsigned char stueck[65536];
  size_t n;
  while ((n = std::fread(stueck, 1, sizeof stueck, f)) > 0 && d.size() <= MAX_DATEI) d.insert(d.end(), stueck, stueck + n);
  std::fclose(f);
  if (d.size() > MAX_DATEI) return "the file is larger than any picture the game reads";
  return bmp ? pruefeBmp(d) : pruefeTga(d);
}

// Returns the loaded picture with *grund empty, or nullptr with the reason; grund may be null. The
// caller owns the bitmap and frees it with Allegro's destroy_bitmap.
BITMAP* ladeBilddatei(const std::string& path, std::string* grund) {
  std::string fehler = pruefeBilddatei(path);
  BITMAP* bild = nullptr;
  if (fehler.empty()) {
    bild = load_bitmap(path.c_str(), nullptr);
    if (!bild) fehler = "the picture cannot be read";
  }
  if (grund) *grund = fehler;
  return bild;
}
