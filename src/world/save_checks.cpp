// The walks over the layout table: a record written, read and checked, a whole body checked before
// it is loaded; and the conversions of values into the file's numbers.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/save_layout.h"

#include "world/kinds.h"
#include "world/objects.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace savefile {

namespace {

// Truncated toward zero, then the nearest of 0 .. most.
int within(double v, int most) {
  const int n = saturated(v);
  return n < 0 ? 0 : n > most ? most : n;
}

// Whether every field with a fault text holds a value of its range.
bool rangesHold(const Record& r, const int32_t* values) {
  for (int i = 0; i < r.count; i++)
    if (r.fields[i].fault && !inRange(r.fields[i], values[i])) return false;
  return true;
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
  int32_t v[GRID_FIELDS];
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      take(l, GRID_FIELD, v);
      const int kind = v[G_KIND];
      const int owner = v[G_OWNER];
      // The message stream is made only for a fault: 16384 of them cost most of a load's check.
      if (!rangesHold(GRID_FIELD, v)) return rangeFault(GRID_FIELD, v, "field " + place(x, y));
      // The owner goes with the kind.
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
      f.count[x][y] = static_cast<unsigned char>(v[G_COUNT]);
      f.places[x][y] = static_cast<unsigned char>(v[G_PLACES]);
    }
  }
  return "";
}

}  // namespace

std::string checkBlock(const unsigned char* block, int owner, const FieldBytes& f) {
  Reader l(block);
  std::ostringstream s;
  s << "owner " << owner << "'s residents: ";
  int32_t head[HEAD_FIELDS];
  take(l, BLOCK_HEAD, head);
  if (!rangesHold(BLOCK_HEAD, head)) return s.str() + rangeFault(BLOCK_HEAD, head, BLOCK_HEAD.what);
  const int32_t count = head[H_RESIDENTS];
  const int32_t unemployed = head[H_UNEMPLOYED];

  static int present[ISLAND_SIDE][ISLAND_SIDE];  // records living or working on each field
  for (auto& row : present)
    for (int& n : row) n = 0;
  int inUse = 0;
  int withoutWork = 0;
  int32_t v[RESIDENT_FIELDS];
  for (int i = 0; i < RECORDS; i++) {
    take(l, RESIDENT, v);
    const int c[4] = {v[R_WORK_X], v[R_WORK_Y], v[R_HOME_X], v[R_HOME_Y]};
    const int32_t purse = v[R_PURSE];
    if (!rangesHold(RESIDENT, v)) return s.str() + rangeFault(RESIDENT, v, "record " + std::to_string(i));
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
  std::string error;
  for (const Part& part : BODY_PARTS) {
    if (part.kind == PartKind::GRID) error = checkGrid(l, fields);
    else if (part.kind == PartKind::POPULATION) error = checkBlock(body + l.pos, part.owner, fields);
    // Levers and stocks: any value is one.
    if (!error.empty()) return error;
    if (part.kind != PartKind::GRID) l.pos += sizeOf(part);
  }
  return error;
}

int32_t stored(const Field& f, double value) {
  switch (f.store) {
    case Store::LOW_BITS: return f.size == 1 ? (static_cast<int32_t>(value) & 0xFF) : static_cast<int32_t>(value);
    case Store::NEAREST: return f.size == 1 ? byteOf(value) : wordOf(value);
    case Store::SATURATED: return saturated(value);
    case Store::DUE: return dueByte(static_cast<int>(value));
    case Store::TENTHS: return priceByte(static_cast<float>(value));
  }
  return 0;
}

void put(PACKFILE* file, const Record& r, const double* values) {
  for (int i = 0; i < r.count; i++) {
    const int32_t v = stored(r.fields[i], values[i]);
    if (r.fields[i].size == 1) pack_putc(v, file);
    else if (r.fields[i].size == 2) pack_iputw(v, file);
    else pack_iputl(v, file);
  }
}

void take(Reader& in, const Record& r, int32_t* values) {
  for (int i = 0; i < r.count; i++) {
    const int size = r.fields[i].size;
    values[i] = size == 1 ? in.byte() : size == 2 ? in.word() : in.long32();
  }
}

std::string rangeFault(const Record& r, const int32_t* values, const std::string& where) {
  for (int i = 0; i < r.count; i++) {
    const Field& f = r.fields[i];
    if (!f.fault || inRange(f, values[i])) continue;
    char text[200];
    std::snprintf(text, sizeof text, f.fault, where.c_str(), static_cast<int>(values[i]));
    return text;
  }
  return "";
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
