// The byte layout of a saved game as one table of fields, which the writer, the reader and the
// check all walk, and the checks a file must pass before anything is loaded.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "world/kinds.h"

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace savefile {

// A file: the name, then the parts of the body in the order of BODY_PARTS: the grid, for each
// owner three levers and a population block (its head and its records), then both stocks.
// Words and longs are little-endian; there is no magic number and no version.
const int NAME = 10;

// How a value of the game becomes the number stored.
enum class Store {
  LOW_BITS,   // a byte: the low 8 bits (-1 becomes 255); a long: the value itself
  NEAREST,    // truncated toward zero, then the nearest value the byte or word holds (byteOf, wordOf)
  SATURATED,  // a long: truncated toward zero, the nearest 32-bit value (saturated)
  DUE,        // a due time: the clock count modulo 100 (dueByte)
  TENTHS,     // the food price in tenths (priceByte)
};

// One field of a record. The range is what a sound file holds there: a load refuses anything
// else. Fields with a fault text are refused by their range alone, with that text ("%s" the
// record, "%d" the value); the others are refused by the rules that relate the fields of a
// record or a block (a meadow has owner 0, a free record has purse -1, the counts agree with the
// records), which name the fault better.
struct Field {
  int index;           // the field's place in its record
  const char* what;    // what it holds
  int size;            // 1 byte, 2 word (read unsigned), 4 long (read signed)
  Store store;
  int32_t least, most;
  int32_t none;        // one more value a sound file may hold ("no coordinate"), else `least`
  const char* fault;
};

struct Record {
  const char* what;
  const Field* fields;
  int count;
};

// ---------------------------------------------------------------------------------------------
// The records. Each table lists its fields at their index, in the order of the file.

const int32_t LONG_MIN32 = INT32_MIN, LONG_MAX32 = INT32_MAX;
const int RECORDS = 10000;  // records in a population block
const int NONE = 255;       // a coordinate of "none" (-1) as a byte

// A field of the grid; the records run with x in the outer loop and y in the inner one. Bytes 4
// to 11 belong to buildings: meadows and roads hold 0 there.
enum GridField { G_KIND, G_OWNER, G_PRODUCTION, G_DUE, G_COUNT, G_PLACES, G_CASH, G_STOCK, G_PRICE, GRID_FIELDS };
inline constexpr Field GRID_RECORD[GRID_FIELDS] = {
    // index       what                   size store             least       most        none        fault
    {G_KIND,       "kind code",            1, Store::LOW_BITS,  0,          FIELD_KIND_COUNT - 1, 0, "%s has kind code %d (codes go from 0 to 7)"},
    {G_OWNER,      "owner",                1, Store::LOW_BITS,  0,          2,          0,          nullptr},
    {G_PRODUCTION, "production",           1, Store::NEAREST,   0,          255,        0,          nullptr},
    {G_DUE,        "due time",             1, Store::DUE,       0,          255,        0,          nullptr},
    {G_COUNT,      "residents or workers", 1, Store::LOW_BITS,  0,          255,        0,          nullptr},
    {G_PLACES,     "places",               1, Store::LOW_BITS,  0,          255,        0,          nullptr},
    {G_CASH,       "cash",                 4, Store::SATURATED, LONG_MIN32, LONG_MAX32, LONG_MIN32, nullptr},
    {G_STOCK,      "intermediate stock",   1, Store::NEAREST,   0,          255,        0,          nullptr},
    {G_PRICE,      "selling price",        1, Store::NEAREST,   0,          255,        0,          nullptr},
};

// One owner's levers.
enum LeverField { L_WAGE, L_RENT, L_TAX, LEVER_FIELDS };
inline constexpr Field LEVER_RECORD[LEVER_FIELDS] = {
    {L_WAGE, "wage",     2, Store::NEAREST, 0, 65535, 0, nullptr},
    {L_RENT, "rent",     2, Store::NEAREST, 0, 65535, 0, nullptr},
    {L_TAX,  "land tax", 2, Store::NEAREST, 0, 65535, 0, nullptr},
};

// The head of a population block.
enum HeadField { H_RESIDENTS, H_RECORDS, H_UNEMPLOYED, H_PRICE, HEAD_FIELDS };
inline constexpr Field HEAD_RECORD[HEAD_FIELDS] = {
    {H_RESIDENTS,  "residents",       4, Store::LOW_BITS, 0,       RECORDS, 0,       nullptr},
    {H_RECORDS,    "records",         4, Store::LOW_BITS, RECORDS, RECORDS, RECORDS, "%s holds %d records, not 10000"},
    {H_UNEMPLOYED, "unemployed",      4, Store::LOW_BITS, 0,       RECORDS, 0,       nullptr},
    {H_PRICE,      "food price x 10", 1, Store::TENTHS,   0,       255,     0,       nullptr},
};

// One resident; a free record has purse -1 and no coordinates.
enum ResidentField { R_DUE, R_WORK_X, R_WORK_Y, R_HOME_X, R_HOME_Y, R_PURSE, RESIDENT_FIELDS };
inline constexpr Field RESIDENT_RECORD[RESIDENT_FIELDS] = {
    {R_DUE,    "due time",    1, Store::DUE,      0,  255,             0,    nullptr},
    {R_WORK_X, "workplace x", 1, Store::LOW_BITS, 0,  ISLAND_SIDE - 1, NONE, "%s has the coordinate %d, off the island"},
    {R_WORK_Y, "workplace y", 1, Store::LOW_BITS, 0,  ISLAND_SIDE - 1, NONE, "%s has the coordinate %d, off the island"},
    {R_HOME_X, "home x",      1, Store::LOW_BITS, 0,  ISLAND_SIDE - 1, NONE, "%s has the coordinate %d, off the island"},
    {R_HOME_Y, "home y",      1, Store::LOW_BITS, 0,  ISLAND_SIDE - 1, NONE, "%s has the coordinate %d, off the island"},
    {R_PURSE,  "purse",       4, Store::LOW_BITS, -1, LONG_MAX32,      -1,   nullptr},
};

// One owner's stock.
enum StockField { S_WOOD, S_ORE, S_FOOD, S_GOLD, STOCK_FIELDS };
inline constexpr Field STOCK_RECORD[STOCK_FIELDS] = {
    {S_WOOD, "wood", 4, Store::SATURATED, LONG_MIN32, LONG_MAX32, LONG_MIN32, nullptr},
    {S_ORE,  "ore",  4, Store::SATURATED, LONG_MIN32, LONG_MAX32, LONG_MIN32, nullptr},
    {S_FOOD, "food", 4, Store::SATURATED, LONG_MIN32, LONG_MAX32, LONG_MIN32, nullptr},
    {S_GOLD, "gold", 4, Store::SATURATED, LONG_MIN32, LONG_MAX32, LONG_MIN32, nullptr},
};

inline constexpr Record GRID_FIELD{"field", GRID_RECORD, GRID_FIELDS};
inline constexpr Record LEVERS_OF{"levers", LEVER_RECORD, LEVER_FIELDS};
inline constexpr Record BLOCK_HEAD{"the block", HEAD_RECORD, HEAD_FIELDS};
inline constexpr Record RESIDENT{"record", RESIDENT_RECORD, RESIDENT_FIELDS};
inline constexpr Record STOCK{"stock", STOCK_RECORD, STOCK_FIELDS};

// The parts of the body, in the order of the file.
enum class PartKind { GRID, LEVERS, POPULATION, STOCK };
struct Part {
  PartKind kind;
  int owner;  // 0 for the grid
};
inline constexpr Part BODY_PARTS[] = {
    {PartKind::GRID, 0},       {PartKind::LEVERS, 1}, {PartKind::POPULATION, 1}, {PartKind::LEVERS, 2},
    {PartKind::POPULATION, 2}, {PartKind::STOCK, 1},  {PartKind::STOCK, 2},
};

// ---------------------------------------------------------------------------------------------
// Sizes, all from the tables.

constexpr int sizeOf(const Record& r) {
  int n = 0;
  for (int i = 0; i < r.count; i++) n += r.fields[i].size;
  return n;
}
// Where field `index` starts in its record.
constexpr int offsetOf(const Record& r, int index) {
  int n = 0;
  for (int i = 0; i < index; i++) n += r.fields[i].size;
  return n;
}
constexpr bool inIndexOrder(const Record& r) {
  for (int i = 0; i < r.count; i++)
    if (r.fields[i].index != i || (r.fields[i].size != 1 && r.fields[i].size != 2 && r.fields[i].size != 4)) return false;
  return true;
}
static_assert(inIndexOrder(GRID_FIELD) && inIndexOrder(LEVERS_OF) && inIndexOrder(BLOCK_HEAD) && inIndexOrder(RESIDENT) &&
                  inIndexOrder(STOCK),
              "each record's fields at their index, each a byte, a word or a long");

const int FIELD = sizeOf(GRID_FIELD);                 // 12
const int GRID = ISLAND_SIDE * ISLAND_SIDE * FIELD;   // the grid's bytes
const int LEVERS = sizeOf(LEVERS_OF);                 // 6
const int HEAD = sizeOf(BLOCK_HEAD);                  // 13
const int RECORD = sizeOf(RESIDENT);                  // 9
const int BLOCK = HEAD + RECORDS * RECORD;            // 90013
const int STOCKS = 2 * sizeOf(STOCK);                 // 32

constexpr int sizeOf(const Part& p) {
  switch (p.kind) {
    case PartKind::GRID: return GRID;
    case PartKind::LEVERS: return LEVERS;
    case PartKind::POPULATION: return BLOCK;
    case PartKind::STOCK: return STOCKS / 2;
  }
  return 0;
}
constexpr int bodySize() {
  int n = 0;
  for (const Part& p : BODY_PARTS) n += sizeOf(p);
  return n;
}
// Everything after the name, and the whole file.
const int BODY = bodySize();
const int LENGTH = NAME + BODY;
static_assert(LENGTH == 376688, "the file keeps its length");

// ---------------------------------------------------------------------------------------------
// Walking the tables.

// Little-endian reading of a checked buffer, with the library's conventions: words unsigned,
// longs signed 32-bit, bytes 0 to 255.
struct Reader {
  const unsigned char* p;
  size_t pos = 0;
  explicit Reader(const unsigned char* data) : p(data) {}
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

// The number a value of the game is stored as, by its field's Store.
int32_t stored(const Field& f, double value);
// Writes one record: values[i] is the game's value of field i, stored as its field says.
void put(PACKFILE* file, const Record& r, const double* values);
// Reads one record as stored: values[i] the number of field i.
void take(Reader& in, const Record& r, int32_t* values);
// Whether a sound file may hold `value` in field `f`.
inline bool inRange(const Field& f, int32_t value) { return (value >= f.least && value <= f.most) || value == f.none; }
// The fault of the first field with a fault text whose value is out of its range ("" if none),
// naming the record as `where`.
std::string rangeFault(const Record& r, const int32_t* values, const std::string& where);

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
