// The structure of a font datafile walked as the library's loader would walk it, but with every
// count and size checked against what the file holds: a cut or damaged file made the loader crash.
#include "gfx/schriftdatei.h"

#include <allegro.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Far above the game's fonts (a few KB), far below what would hurt.
const size_t MAX_DATEI = 4u << 20;

uint32_t kennung(const char* s) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) | static_cast<unsigned char>(s[3]);
}

// Big-endian reading that notices the end of the data instead of running past it.
struct Leser {
  const std::vector<unsigned char>& d;
  size_t pos;
  size_t ende;
  bool kurz = false;
  bool da(size_t n) {
    if (ende - pos < n) kurz = true;
    return !kurz;
  }
  uint32_t lang() {
    if (!da(4)) return 0;
    const uint32_t v = (static_cast<uint32_t>(d[pos]) << 24) | (static_cast<uint32_t>(d[pos + 1]) << 16) |
                       (static_cast<uint32_t>(d[pos + 2]) << 8) | d[pos + 3];
    pos += 4;
    return v;
  }
  unsigned wort() {
    if (!da(2)) return 0;
    const unsigned v = (d[pos] << 8) | d[pos + 1];
    pos += 2;
    return v;
  }
  int byte() { return da(1) ? d[pos++] : 0; }
  void weiter(size_t n) {
    if (da(n)) pos += n;
  }
};

// The font inside its chunk: the old 8-pixel forms, or ranges of mono or colour glyphs.
std::string pruefeFont(Leser l) {
  const unsigned form = l.wort();
  if (form == 8 || form == 16) {
    l.weiter(95 * form);
    return l.kurz ? "the font's glyphs are cut short" : "";
  }
  if (form != 0) return "unknown font format " + std::to_string(form);
  const unsigned bereiche = l.wort();
  if (bereiche < 1 || bereiche > 256) return std::to_string(bereiche) + " character ranges in a font";
  int ersteArt = -1;
  for (unsigned b = 0; b < bereiche && !l.kurz; b++) {
    const int mono = l.byte();
    // The library keeps one kind of glyph per font: another flag than 0 or 1, or ranges of both
    // kinds, made its datafile loader free the glyphs twice.
    if (mono > 1) return "a font range of kind " + std::to_string(mono);
    if (ersteArt >= 0 && mono != ersteArt) return "a font with both mono and colour ranges";
    ersteArt = mono;
    const uint32_t anfang = l.lang();
    const uint32_t ende = l.lang();
    if (l.kurz) break;
    if (ende < anfang || ende - anfang >= 0x10000 || ende > 0x10FFFF)
      return "a font range from " + std::to_string(anfang) + " to " + std::to_string(ende);
    for (uint32_t c = anfang; c <= ende && !l.kurz; c++) {
      const unsigned w = l.wort();
      const unsigned h = l.wort();
      if (l.kurz) break;
      // An empty glyph makes the library's drawing write outside the target.
      if (w < 1 || h < 1 || w > 256 || h > 256)
        return "a glyph of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
      l.weiter(mono ? static_cast<size_t>((w + 7) / 8) * h : static_cast<size_t>(w) * h);
    }
  }
  return l.kurz ? "the font's glyphs are cut short" : "";
}

std::string pruefeDaten(const std::vector<unsigned char>& d, bool mitPalette) {
  Leser l{d, 0, d.size()};
  if (l.lang() != kennung("ALL.")) return "not a datafile";
  const uint32_t anzahl = l.lang();
  if (l.kurz || anzahl < (mitPalette ? 2u : 1u) || anzahl > 64)
    return "the file holds " + std::to_string(anzahl) + " objects, not " + (mitPalette ? "a font and a palette" : "a font");
  for (uint32_t i = 0; i < anzahl; i++) {
    uint32_t typ = l.lang();
    while (!l.kurz && typ == kennung("prop")) {
      l.lang();  // the property's kind
      const uint32_t laenge = l.lang();
      if (laenge > 4096) return "a property of " + std::to_string(laenge) + " bytes";
      l.weiter(laenge);
      typ = l.lang();
    }
    const uint32_t groesse = l.lang();
    const int32_t entpackt = static_cast<int32_t>(l.lang());
    if (l.kurz) break;
    if (entpackt < 0) return "compressed objects are not read from font files";
    if (groesse != static_cast<uint32_t>(entpackt)) return "object " + std::to_string(i) + " has two different sizes";
    if (!l.da(groesse)) break;
    Leser inhalt{d, l.pos, l.pos + groesse};
    if (typ == kennung("FONT")) {
      const std::string fehler = pruefeFont(inhalt);
      if (!fehler.empty()) return fehler;
    } else if (typ == kennung("PAL ")) {
      if (groesse < 768) return "the palette is cut short";
    } else {
      return "object " + std::to_string(i) + " is neither a font nor a palette";
    }
    if (i == 0 && typ != kennung("FONT")) return "object 0 is not a font";
    if (i == 1 && mitPalette && typ != kennung("PAL ")) return "object 1 is not a palette";
    l.weiter(groesse);
  }
  return l.kurz ? "the file is cut short" : "";
}

// The whole file, unpacked: the library writes datafiles compressed ("slh!") or plain ("slh.").
bool lies(const std::string& path, const char* modus, std::vector<unsigned char>& d) {
  PACKFILE* f = pack_fopen(path.c_str(), modus);
  if (!f) return false;
  int c;
  while (d.size() <= MAX_DATEI && (c = pack_getc(f)) != EOF) d.push_back(static_cast<unsigned char>(c));
  pack_fclose(f);
  return true;
}

}  // namespace

std::string pruefeSchriftdatei(const std::string& path, bool mitPalette) {
  std::vector<unsigned char> d;
  errno = 0;
  if (!lies(path, "r", d)) return errno ? std::strerror(errno) : "cannot be read";
  if (d.size() >= 4 && std::memcmp(d.data(), "slh!", 4) == 0) {
    d.clear();
    if (!lies(path, "rp", d)) return "the compressed file cannot be read";
  } else if (d.size() >= 4 && std::memcmp(d.data(), "slh.", 4) == 0) {
    d.erase(d.begin(), d.begin() + 4);
  } else {
    return "not a datafile";
  }
  if (d.size() > MAX_DATEI) return "the file is larger than any font the game reads";
  return pruefeDaten(d, mitPalette);
}
