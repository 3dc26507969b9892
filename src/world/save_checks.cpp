// Checks of a saved game before it is loaded, and the conversions of values into its bytes.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/save_layout.h"

#include "world/kinds.h"
#include "world/objects.h"

#include <cmath>
#include <sstream>

namespace savefile {

namespace {

// Truncated toward zero, then the nearest of 0 .. most.
int within(double v, int most) {
  const int n = saturated(v);
  return n < 0 ? 0 : n > most ? most : n;
}

// Houses and workplaces count their residents or workers.
bool counted(int kind) { return hasRole(kind, KindRole::House) || isWorkplace(kind); }

std::string place(int x, int y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

// The grid and the count bytes the populations are checked against; "" or the first fault.
std::string checkGrid(Reader& l, FieldBytes& f) {
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      const size_t start = l.pos;
      const int kind = l.byte();
      const int owner = l.byte();
      l.pos = start + 4;
      const int count = l.byte();
      const int places = l.byte();
      l.pos = start + FIELD;
      // The message stream is made only for a fault: 16384 of them cost most of a load's check.
      if (kind >= FIELD_KIND_COUNT) {
        std::ostringstream s;
        s << "field " << place(x, y) << " has kind code " << kind << " (codes go from 0 to 7)";
        return s.str();
      }
      if (kind == KIND_MEADOW && owner != 0) {
        std::ostringstream s;
        s << "field " << place(x, y) << " is a meadow with owner " << owner << " (a meadow has owner 0)";
        return s.str();
      }
      if (kind != KIND_MEADOW && owner != 1 && owner != 2) {
        std::ostringstream s;
        s << "field " << place(x, y) << " of kind " << kind << " has owner " << owner
          << " (buildings and roads belong to owner 1 or 2)";
        return s.str();
      }
      f.kind[x][y] = static_cast<unsigned char>(kind);
      f.owner[x][y] = static_cast<unsigned char>(owner);
      f.count[x][y] = static_cast<unsigned char>(count);
      f.places[x][y] = static_cast<unsigned char>(places);
    }
  }
  return "";
}

}  // namespace

std::string checkBlock(const unsigned char* block, int owner, const FieldBytes& f) {
  Reader l(block);
  std::ostringstream s;
  s << "owner " << owner << "'s residents: ";
  const int32_t count = l.long32();
  const int32_t max = l.long32();
  const int32_t unemployed = l.long32();
  l.byte();  // the food price: any byte is a price
  if (max != RECORDS) {
    s << "the block holds " << max << " records, not " << RECORDS;
    return s.str();
  }

  static int present[ISLAND_SIDE][ISLAND_SIDE];  // records living or working on each field
  for (auto& row : present)
    for (int& n : row) n = 0;
  int inUse = 0;
  int withoutWork = 0;
  for (int i = 0; i < RECORDS; i++) {
    l.byte();  // the due time: any byte is a time
    int c[4];
    for (int& k : c) k = l.byte();
    const int32_t purse = l.long32();
    for (int k : c) {
      if (k >= ISLAND_SIDE && k != NONE) {
        s << "record " << i << " has the coordinate " << k << ", off the island";
        return s.str();
      }
    }
    const bool works = c[0] != NONE, home = c[2] != NONE;
    if (works != (c[1] != NONE) || home != (c[3] != NONE)) {
      s << "record " << i << " has half a coordinate pair";
      return s.str();
    }
    if (purse < 0) {
      if (purse != -1 || works || home) {
        s << "record " << i << " is neither free (purse -1, no home, no work) nor in use (purse " << purse << ")";
        return s.str();
      }
      continue;
    }
    inUse++;
    if (home) {
      if (!hasRole(f.kind[c[2]][c[3]], KindRole::House) || f.owner[c[2]][c[3]] != owner) {
        s << "record " << i << " lives at " << place(c[2], c[3]) << ", which is not a house of owner " << owner;
        return s.str();
      }
      present[c[2]][c[3]]++;
    }
    if (works) {
      if (!isWorkplace(f.kind[c[0]][c[1]]) || f.owner[c[0]][c[1]] != owner) {
        s << "record " << i << " works at " << place(c[0], c[1]) << ", which is not a workplace of owner " << owner;
        return s.str();
      }
      present[c[0]][c[1]]++;
    } else {
      withoutWork++;
    }
  }
  if (count != inUse) {
    s << "the block counts " << count << " residents, but " << inUse << " records are in use";
    return s.str();
  }
  if (unemployed != withoutWork) {
    s << "the block counts " << unemployed << " unemployed, but " << withoutWork << " records in use have no work";
    return s.str();
  }
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      if (f.owner[x][y] != owner || !counted(f.kind[x][y])) continue;
      const int places = static_cast<signed char>(f.places[x][y]);
      if (f.count[x][y] != present[x][y]) {
        s << "the building at " << place(x, y) << " counts " << int(f.count[x][y]) << ", but " << present[x][y]
          << " records are there";
        return s.str();
      }
      if (present[x][y] > (places > 0 ? places : 0)) {
        s << "the building at " << place(x, y) << " holds " << present[x][y] << " of " << places << " places";
        return s.str();
      }
    }
  }
  return "";
}

std::string checkBody(const unsigned char* body) {
  static FieldBytes fields;
  Reader l(body);
  std::string error = checkGrid(l, fields);
  for (int owner = 1; owner <= 2 && error.empty(); owner++) {
    l.pos += LEVERS;
    error = checkBlock(body + l.pos, owner, fields);
    l.pos += BLOCK;
  }
  return error;
}

std::string lengthProblem(long length) {
  const std::string expected = std::to_string(LENGTH);
  if (length < 0) return "the file is longer than " + expected + " bytes, the length of a saved game";
  return "the file is " + std::to_string(length) + " bytes long; a saved game has " + expected;
}

int dueByte(int needsRefresh) { return ((needsRefresh % 100) + 100) % 100; }

int priceByte(float price) {
  const double tenths = static_cast<double>(price) * 10.0;
  int32_t n = saturated(tenths);
  // Only where a tenth is still far apart from the next can the float be matched exactly; a
  // negative price cannot come back from a byte anyway and is simply truncated.
  if (price >= 0 && tenths < 1e8) {
    while (static_cast<float>((n + 1) / 10.0) <= price) n++;
    while (static_cast<float>(n / 10.0) > price) n--;
  }
  return byteOf(n);
}

int byteOf(double v) { return within(v, 0xFF); }
int wordOf(double v) { return within(v, 0xFFFF); }

}  // namespace savefile
