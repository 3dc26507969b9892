// The byte layout of a saved game, and the checks a file must pass before anything is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace spielstand {

// A file: the name, the grid, then for each owner three levers and a population block, then
// both stocks. Words and longs are little-endian; there is no magic number and no version.
const int NAME = 10;
const int GROESSE = 128;
const int FELD = 12;          // kind, owner, production, due time, count, places, cash (4), stock, price
const int GRID = GROESSE * GROESSE * FELD;
const int HEBEL = 6;          // wage, rent, land tax: three words
const int BEWOHNER = 10000;   // records in a population block
const int SATZ = 9;           // due time, workplace x, y, home x, y, purse (4)
const int KOPF = 13;          // residents, records, unemployed (longs), food price x 10 (byte)
const int BLOCK = KOPF + BEWOHNER * SATZ;  // 90013
const int LAGER = 8 * 4;
// Everything after the name, and the whole file.
const int RUMPF = GRID + 2 * (HEBEL + BLOCK) + LAGER;
const int LAENGE = NAME + RUMPF;  // 376688
// A coordinate of "none" (-1) as a byte.
const int KEINE = 255;

// Little-endian reading of a checked buffer, with the library's conventions: words unsigned,
// longs signed 32-bit, bytes 0 to 255.
struct Leser {
  const unsigned char* p;
  size_t pos = 0;
  explicit Leser(const unsigned char* daten) : p(daten) {}
  int byte() { return p[pos++]; }
  int wort() {
    const int v = p[pos] | (p[pos + 1] << 8);
    pos += 2;
    return v;
  }
  int32_t lang() {
    const uint32_t v = static_cast<uint32_t>(p[pos]) | (static_cast<uint32_t>(p[pos + 1]) << 8) |
                       (static_cast<uint32_t>(p[pos + 2]) << 16) | (static_cast<uint32_t>(p[pos + 3]) << 24);
    pos += 4;
    return static_cast<int32_t>(v);
  }
};

// Kind, owner and count byte of every field, as a population block is checked against them.
struct Felder {
  unsigned char kind[GROESSE][GROESSE];
  unsigned char owner[GROESSE][GROESSE];
  unsigned char anzahl[GROESSE][GROESSE];  // residents of a house, workers of a workplace
  unsigned char plaetze[GROESSE][GROESSE];
};

// "" when the RUMPF bytes after the name are a valid saved game, else why not.
std::string pruefeRumpf(const unsigned char* rumpf);
// "" when the BLOCK bytes are a valid population of `owner` on the island described by `felder`:
// 10000 records, coordinates on the island or none, free records empty, homes in the owner's
// houses and workplaces in the owner's workplaces, and every count agreeing with the records.
std::string pruefeBlock(const unsigned char* block, int owner, const Felder& felder);

// Why a file of `laenge` bytes (-1: more than a save has) is not a saved game.
std::string laengenFehler(long laenge);

// A due time as stored: the clock count modulo 100, 0 to 99.
int faelligkeit(int needsRefresh);
// The food price byte: the largest number of tenths n with n / 10.0 (as a float) not above the
// price, so that what is loaded is saved again as the same byte; 255 for 25.5 and more.
int preisByte(float preis);
// A value truncated toward zero, as a byte or a word of the file: the nearest value the field
// holds (0 for negatives, 255 or 65535 for more) rather than its low bits.
int byteOf(double v);
int wordOf(double v);

}  // namespace spielstand
