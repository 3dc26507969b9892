// The byte layout of a saved game, and the checks a file must pass before anything is loaded.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "world/kinds.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace savefile {

// A file: the name, the grid, then for each owner three levers and a population block, then
// both stocks. Words and longs are little-endian; there is no magic number and no version.
const int NAME = 10;
const int FIELD = 12;          // kind, owner, production, due time, count, places, cash (4), stock, price
const int GRID = ISLAND_SIDE * ISLAND_SIDE * FIELD;
const int LEVERS = 6;          // wage, rent, land tax: three words
const int RECORDS = 10000;   // records in a population block
const int RECORD = 9;           // due time, workplace x, y, home x, y, purse (4)
const int HEAD = 13;          // residents, records, unemployed (longs), food price x 10 (byte)
const int BLOCK = HEAD + RECORDS * RECORD;  // 90013
const int STOCKS = 8 * 4;
// Everything after the name, and the whole file.
const int BODY = GRID + 2 * (LEVERS + BLOCK) + STOCKS;
const int LENGTH = NAME + BODY;  // 376688
// A coordinate of "none" (-1) as a byte.
const int NONE = 255;

// Little-endian reading of a checked buffer, with the library's conventions: words unsigned,
// longs signed 32-bit, bytes 0 to 255.
struct Reader {
  const unsigned char* p;
  size_t pos = 0;
  explicit Reader(const unsigned char* dataSize) : p(dataSize) {}
  int byte() { return p[pos++]; }
  int word() {
    const int v = p[pos] | (p[pos + 1] << 8);
    pos += 2;
    return v;
  }
  int32_t long32() {
    const uint32_t v = static_cast<uint32_t>(p[pos]) | (static_cast<uint32_t>(p[pos + 1]) << 8) |
                       (static_cast<uint32_t>(p[pos + 2]) << 16) | (static_cast<uint32_t>(p[pos + 3]) << 24);
    pos += 4;
    return static_cast<int32_t>(v);
  }
};

// Kind, owner and count byte of every field, as a population block is checked against them.
struct FieldBytes {
  unsigned char kind[ISLAND_SIDE][ISLAND_SIDE];
  unsigned char owner[ISLAND_SIDE][ISLAND_SIDE];
  unsigned char count[ISLAND_SIDE][ISLAND_SIDE];  // residents of a house, workers of a workplace
  unsigned char places[ISLAND_SIDE][ISLAND_SIDE];
};

// "" when the BODY bytes after the name are a valid saved game, else why not.
std::string checkBody(const unsigned char* body);
// "" when the BLOCK bytes are a valid population of `owner` on the island described by `fields`:
// 10000 records, coordinates on the island or none, free records empty, homes in the owner's
// houses and workplaces in the owner's workplaces, and every count agreeing with the records.
std::string checkBlock(const unsigned char* block, int owner, const FieldBytes& fields);

// Why a file of `length` bytes (-1: more than a save has) is not a saved game.
std::string lengthProblem(long length);

// A due time as stored: the clock count modulo 100, 0 to 99.
int dueByte(int needsRefresh);
// The food price byte: the largest number of tenths n with n / 10.0 (as a float) not above the
// price, so that what is loaded is saved again as the same byte; 255 for 25.5 and more.
int priceByte(float price);
// A value truncated toward zero, as a byte or a word of the file: the nearest value the field
// holds (0 for negatives, 255 or 65535 for more) rather than its low bits.
int byteOf(double v);
int wordOf(double v);

}  // namespace savefile
