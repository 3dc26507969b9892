// The structure of a font datafile walked as the library's loader would walk it, but with every
// count and size checked against what the file holds: a cut or damaged file made the loader crash.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gfx/font_file.h"

#include <allegro.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Far above the game's fonts (a few KB), far below what would hurt.
const size_t MAX_FILE = 4u << 20;

uint32_t fourcc(const char* s) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) | static_cast<unsigned char>(s[3]);
}

// Big-endian reading that notices the end of the data instead of running past it.
struct Reader {
  const std::vector<unsigned char>& d;
  size_t pos;
  size_t end;
  bool cut = false;
  bool has(size_t n) {
    if (end - pos < n) cut = true;
    return !cut;
  }
  uint32_t long32() {
    if (!has(4)) return 0;
    const uint32_t v = (static_cast<uint32_t>(d[pos]) << 24) | (static_cast<uint32_t>(d[pos + 1]) << 16) |
                       (static_cast<uint32_t>(d[pos + 2]) << 8) | d[pos + 3];
    pos += 4;
    return v;
  }
  unsigned word() {
    if (!has(2)) return 0;
    const unsigned v = (d[pos] << 8) | d[pos + 1];
    pos += 2;
    return v;
  }
  int byte() { return has(1) ? d[pos++] : 0; }
  void skip(size_t n) {
    if (has(n)) pos += n;
  }
};

// The font inside its chunk: the old 8-pixel forms, or ranges of mono or colour glyphs.
std::string checkFont(Reader l) {
  const unsigned form = l.word();
  if (form == 8 || form == 16) {
    l.skip(95 * form);
    return l.cut ? "the font's glyphs are cut short" : "";
  }
  if (form != 0) return "unknown font format " + std::to_string(form);
  const unsigned ranges = l.word();
  if (ranges < 1 || ranges > 256) return std::to_string(ranges) + " character ranges in a font";
  int firstKind = -1;
  for (unsigned b = 0; b < ranges && !l.cut; b++) {
    const int mono = l.byte();
    // The library keeps one kind of glyph per font: another flag than 0 or 1, or ranges of both
    // kinds, made its datafile loader free the glyphs twice.
    if (mono > 1) return "a font range of kind " + std::to_string(mono);
    if (firstKind >= 0 && mono != firstKind) return "a font with both mono and colour ranges";
    firstKind = mono;
    const uint32_t start = l.long32();
    const uint32_t end = l.long32();
    if (l.cut) break;
    if (end < start || end - start >= 0x10000 || end > 0x10FFFF)
      return "a font range from " + std::to_string(start) + " to " + std::to_string(end);
    for (uint32_t c = start; c <= end && !l.cut; c++) {
      const unsigned w = l.word();
      const unsigned h = l.word();
      if (l.cut) break;
      // An empty glyph makes the library's drawing write outside the target.
      if (w < 1 || h < 1 || w > 256 || h > 256)
        return "a glyph of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
      l.skip(mono ? static_cast<size_t>((w + 7) / 8) * h : static_cast<size_t>(w) * h);
    }
  }
  return l.cut ? "the font's glyphs are cut short" : "";
}

std::string checkDatafile(const std::vector<unsigned char>& d, bool withPalette) {
  Reader l{d, 0, d.size()};
  if (l.long32() != fourcc("ALL.")) return "not a datafile";
  const uint32_t count = l.long32();
  if (l.cut || count < (withPalette ? 2u : 1u) || count > 64)
    return "the file holds " + std::to_string(count) + " objects, not " + (withPalette ? "a font and a palette" : "a font");
  for (uint32_t i = 0; i < count; i++) {
    uint32_t type = l.long32();
    while (!l.cut && type == fourcc("prop")) {
      l.long32();  // the property's kind
      const uint32_t length = l.long32();
      if (length > 4096) return "a property of " + std::to_string(length) + " bytes";
      l.skip(length);
      type = l.long32();
    }
    const uint32_t size = l.long32();
    const int32_t unpacked = static_cast<int32_t>(l.long32());
    if (l.cut) break;
    if (unpacked < 0) return "compressed objects are not read from font files";
    if (size != static_cast<uint32_t>(unpacked)) return "object " + std::to_string(i) + " has two different sizes";
    if (!l.has(size)) break;
    Reader content{d, l.pos, l.pos + size};
    if (type == fourcc("FONT")) {
      const std::string error = checkFont(content);
      if (!error.empty()) return error;
    } else if (type == fourcc("PAL ")) {
      if (size < 768) return "the palette is cut short";
    } else {
      return "object " + std::to_string(i) + " is neither a font nor a palette";
    }
    if (i == 0 && type != fourcc("FONT")) return "object 0 is not a font";
    if (i == 1 && withPalette && type != fourcc("PAL ")) return "object 1 is not a palette";
    l.skip(size);
  }
  return l.cut ? "the file is cut short" : "";
}

// The whole file, unpacked: the library writes datafiles compressed ("slh!") or plain ("slh.").
bool readWhole(const std::string& path, const char* mode, std::vector<unsigned char>& d) {
  PACKFILE* f = pack_fopen(path.c_str(), mode);
  if (!f) return false;
  int c;
  while (d.size() <= MAX_FILE && (c = pack_getc(f)) != EOF) d.push_back(static_cast<unsigned char>(c));
  pack_fclose(f);
  return true;
}

}  // namespace

std::string checkFontFile(const std::string& path, bool withPalette) {
  std::vector<unsigned char> d;
  errno = 0;
  if (!readWhole(path, "r", d)) return errno ? std::strerror(errno) : "cannot be read";
  if (d.size() >= 4 && std::memcmp(d.data(), "slh!", 4) == 0) {
    d.clear();
    if (!readWhole(path, "rp", d)) return "the compressed file cannot be read";
  } else if (d.size() >= 4 && std::memcmp(d.data(), "slh.", 4) == 0) {
    d.erase(d.begin(), d.begin() + 4);
  } else {
    return "not a datafile";
  }
  if (d.size() > MAX_FILE) return "the file is larger than any font the game reads";
  return checkDatafile(d, withPalette);
}
